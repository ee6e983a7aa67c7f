/*
 * Opens a panel through the panel manager for each of the two buttons, and shows or hides the bar
 * through the canvas group that Bind looked up.
 */
#include "game/UI/GamePlay/GameHUDManager.h"

#include "game/Managers/PanelManager.h"
#include "game/UI/GamePlay/GamePlayUIManager.h"
#include "game/UI/Panels/HelpPanel.h"
#include "game/UI/Panels/SettingPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void GameHUDManager::Bind() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    Listen(settingButton->OnClick, [this] { OnSettingButtonClicked(); });
    Listen(helpButton->OnClick, [this] { OnHelpButtonClicked(); });
}

void GameHUDManager::SetVisible(bool isVisible) {
    // Does nothing before Bind or on an object without a canvas group. Hiding changes the group's
    // alpha and input flags, not the object's active state.
    if (canvasGroup_) GamePlayUIManager::SetCanvasGroupVisibility(canvasGroup_, isVisible);
}

void GameHUDManager::OnSettingButtonClicked() { PanelManager::Instance()->Push<SettingPanel>(); }

void GameHUDManager::OnHelpButtonClicked() { PanelManager::Instance()->Push<HelpPanel>(); }

}  // namespace game
