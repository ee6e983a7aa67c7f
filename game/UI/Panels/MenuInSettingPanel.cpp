#include "game/UI/Panels/MenuInSettingPanel.h"

#include "game/Managers/GameManager.h"
#include "engine/ui/Button.h"

namespace game {

void MenuInSettingPanel::Start() {
    engine::Component::Start();
    selectLevelButton->SetInteractable(false);   // the level selector comes with its own issue
    Listen(backToMenuButton->OnClick, [this] { OnBackToMenuButtonClicked(); });
}

void MenuInSettingPanel::OnBackToMenuButtonClicked() { GameManager::Instance()->ReturnToMenu(); }

}  // namespace game
