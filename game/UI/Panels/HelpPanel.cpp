#include "game/UI/Panels/HelpPanel.h"

#include "game/Managers/PanelManager.h"
#include "engine/ui/Button.h"

namespace game {

void HelpPanel::OnEnter() {
    BasePanel::OnEnter();
    closeSubscription_ = closeButton->OnClick.Subscribe([this] { OnCloseButtonClicked(); });
}

void HelpPanel::OnExit() {
    BasePanel::OnExit();
    closeSubscription_ = {};
}

void HelpPanel::OnCloseButtonClicked() { PanelManager::Instance()->Pop(); }

}  // namespace game
