/*
 * Connects the two heads-up buttons to the panels they push, and lets callers show or hide the bar
 * as a whole.
 */
#include "game/UI/GamePlay/GameHUDManager.h"

#include "game/Managers/PanelManager.h"
#include "game/UI/GamePlay/GamePlayUIManager.h"
#include "game/UI/Panels/HelpPanel.h"
#include "game/UI/Panels/SettingPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void GameHUDManager::Bind(const Parts& parts) {
    parts_ = parts;
    // Looked up on this same object; without a group, SetVisible does nothing.
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    Listen(parts_.settingButton->OnClick, [this] { OnSettingButtonClicked(); });
    Listen(parts_.helpButton->OnClick, [this] { OnHelpButtonClicked(); });
}

void GameHUDManager::SetVisible(bool isVisible) {
    // Hiding goes through the group, so the bar's object stays active.
    if (canvasGroup_) GamePlayUIManager::SetCanvasGroupVisibility(canvasGroup_, isVisible);
}

void GameHUDManager::OnSettingButtonClicked() { PanelManager::Instance()->Push<SettingPanel>(); }

void GameHUDManager::OnHelpButtonClicked() { PanelManager::Instance()->Push<HelpPanel>(); }

}  // namespace game
