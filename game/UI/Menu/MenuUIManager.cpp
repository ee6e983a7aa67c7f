#include "game/UI/Menu/MenuUIManager.h"

#include "game/Config/GlobalConfig.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Panels/SettingPanel.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"

namespace game {

void MenuUIManager::Start() {
    engine::Component::Start();
    Listen(parts_.mainGameButton->OnClick, [this] { OnMainGameButtonClicked(); });
    Listen(parts_.testLevelButton->OnClick, [this] { OnTestLevelButtonClicked(); });
    Listen(parts_.settingsButton->OnClick, [this] { OnSettingsButtonClicked(); });
    Listen(parts_.questionButton->OnClick, [this] { OnQuestionButtonClicked(); });
    Listen(parts_.contributeButton->OnClick, [this] { OnContributeButtonClicked(); });
}

void MenuUIManager::OnMainGameButtonClicked() { GameManager::Instance()->StartGame(LubanManager::Instance()->MainCategory()); }

void MenuUIManager::OnTestLevelButtonClicked() { GameManager::Instance()->StartGame(LubanManager::Instance()->TestCategory()); }

void MenuUIManager::OnSettingsButtonClicked() { PanelManager::Instance()->Push<SettingPanel>(); }

void MenuUIManager::OnQuestionButtonClicked() { engine::Application::OpenURL(GlobalConfig::QuestionLinkURL); }

void MenuUIManager::OnContributeButtonClicked() { engine::Application::OpenURL(GlobalConfig::ContributeLinkURL); }

}  // namespace game
