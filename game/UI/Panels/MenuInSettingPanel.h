#pragma once
// MenuInSettingPanel: the menu section of a settings panel: the level selector and the way back to
// the menu.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class MenuInSettingPanel : public engine::Component {
public:
    engine::Button* selectLevelButton = nullptr;
    engine::Button* backToMenuButton = nullptr;

protected:
    void Start() override;

private:
    void OnSelectLevelButtonClicked();
    void OnBackToMenuButtonClicked();
};

}  // namespace game
