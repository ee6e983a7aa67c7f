#pragma once
// PanelButton: a button that opens the panel TPanel (statistics on the menu and in the ending bar,
// the pun explanation in the ending bar).
#include "game/Managers/PanelManager.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

template <class TPanel>
class PanelButton : public engine::Component {
public:
    // When created: the button's click pushes TPanel.
    void Bind(engine::Button* button) {
        Listen(button->OnClick, [] { PanelManager::Instance()->template Push<TPanel>(); });
    }
};

}  // namespace game
