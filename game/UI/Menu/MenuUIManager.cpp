/*
 * Wires the title menu's five buttons and starts loading the level the main game would resume. The
 * two play buttons make the same StartGame call with different categories from the tables,
 * settings pushes a panel, and the two links share OpenLink. Bind has to hand over the buttons
 * before Start runs, since Start subscribes to them.
 */
#include "game/UI/Menu/MenuUIManager.h"

#include "game/Config/GlobalConfig.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Panels/SettingPanel.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"

namespace game {

void MenuUIManager::Start() {
    engine::Component::Start();
    Listen(parts_.mainGameButton->OnClick, [this] { OnMainGameButtonClicked(); });
    Listen(parts_.testLevelButton->OnClick, [this] { OnTestLevelButtonClicked(); });
    Listen(parts_.settingsButton->OnClick, [this] { OnSettingsButtonClicked(); });
    Listen(parts_.questionButton->OnClick, [this] { OnQuestionButtonClicked(); });
    Listen(parts_.contributeButton->OnClick, [this] { OnContributeButtonClicked(); });
    // 开始游戏 then finds its level's pictures decoded instead of waiting for them.
    if (auto* tables = LubanManager::Instance(); tables && ImageLevelManager::Instance())
        ImageLevelManager::Instance()->PreloadResumeLevel(tables->MainCategory());
}

// Uses the same category as the preload in Start; with another one the preloaded pictures would
// not be those of the level opened.
void MenuUIManager::OnMainGameButtonClicked() { GameManager::Instance()->StartGame(LubanManager::Instance()->MainCategory()); }

void MenuUIManager::OnTestLevelButtonClicked() { GameManager::Instance()->StartGame(LubanManager::Instance()->TestCategory()); }

void MenuUIManager::OnSettingsButtonClicked() { PanelManager::Instance()->Push<SettingPanel>(); }

void MenuUIManager::OnQuestionButtonClicked() { OpenLink(GlobalConfig::QuestionLinkSetting, GlobalConfig::QuestionPage); }

void MenuUIManager::OnContributeButtonClicked() { OpenLink(GlobalConfig::ContributeLinkSetting, GlobalConfig::ContributePage); }

// The address set for the link, or the shipped page when none is set or the one set is refused.
bool MenuUIManager::OpenLink(const char* setting, const char* page) {
    // Read at each tap, not kept from Start.
    const std::string address = engine::Settings::String(setting);
    if (!address.empty() && engine::Application::OpenURL(address)) return true;
    // Only a refused address is worth a warning; an empty setting goes to the shipped page
    // silently.
    if (!address.empty()) engine::Log::Warning("The link '{}' is not an http or https address: the page shipped with the game opens", setting);
    // The page has to be a relative path: joining an absolute one with this operator would drop
    // the resource root.
    return engine::Application::OpenLocalPage(std::filesystem::path(engine::BuiltinResources::Root()) / page);
}

}  // namespace game
