#pragma once
// HelpPanel: the page of rules, opened from the heads-up bar's help button. Its close button and a
// click on the background close it.
#include "game/Base/BasePanel.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
}

namespace game {

class HelpPanel : public BasePanel {
public:
    engine::Button* closeButton = nullptr;

    void OnEnter() override;
    void OnExit() override;

private:
    void OnCloseButtonClicked();

    engine::Subscription closeSubscription_;
};

}  // namespace game
