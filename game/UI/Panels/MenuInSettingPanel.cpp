/*
 * Connects the two menu buttons once, in Start, so Bind must have supplied both by then: one
 * pushes the level selector onto the open panels, the other has the game manager return to the
 * menu.
 */
#include "game/UI/Panels/MenuInSettingPanel.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Panels/LevelSelectorPanel.h"
#include "engine/ui/Button.h"

namespace game {

void MenuInSettingPanel::Start() {
    engine::Component::Start();
    Listen(parts_.selectLevelButton->OnClick, [this] { OnSelectLevelButtonClicked(); });
    Listen(parts_.backToMenuButton->OnClick, [this] { OnBackToMenuButtonClicked(); });
}

void MenuInSettingPanel::OnSelectLevelButtonClicked() { PanelManager::Instance()->Push<LevelSelectorPanel>(); }

void MenuInSettingPanel::OnBackToMenuButtonClicked() { GameManager::Instance()->ReturnToMenu(); }

}  // namespace game
