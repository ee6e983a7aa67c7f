// The application controller: start-up order, the scene switches and the registration of the level play.
#include <gmock/gmock.h>

#include <algorithm>

#include "game/Managers/PanelManager.h"
#include "game/Managers/PosthogManager.h"
#include "game/Scenes/MenuScene.h"
#include "game/Scenes/WaitingNextPanelTemplate.h"
#include "game/UI/Panels/WaitingNextPanel.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

// PlayFixture's constructor has already loaded the menu and run one frame, so the log holds the
// whole start-up when a test body begins. Start() clears that log, so a test that reads start-up
// lines must not call it first.
class GameManagerTest : public PlayFixture {
protected:
    // The index of the first log line holding the fragment, or -1.
    long LineOf(const std::string& fragment) const {
        const auto texts = log.Texts();
        const auto found = std::find_if(texts.begin(), texts.end(),
                                        [&](const std::string& t) { return t.find(fragment) != std::string::npos; });
        // The iterator difference is the line's position, so two results can be compared to tell
        // which line was logged first.
        return found == texts.end() ? -1 : found - texts.begin();
    }
};

// Only the first position is checked against zero, and that covers the rest: a missing line gives
// -1, which can't be greater than a position of 0 or more, so the chain of comparisons fails at
// it.
TEST_F(GameManagerTest, StartUpRunsItsStepsInOrderAndSetsTheFrameRate) {
    const long save = LineOf("游戏已保存到槽位"), dictionary = LineOf("拼音库"), tables = LineOf("[LubanManager]"),
               analytics = LineOf("[PosthogManager] Posthog initialized");
    EXPECT_GE(save, 0);
    EXPECT_LT(save, dictionary);
    EXPECT_LT(dictionary, tables);
    EXPECT_LT(tables, analytics);
    EXPECT_EQ(engine::Application::VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(controller->IsInMenu());
}

// The menu is registered again with a builder that also hands PanelManager a template, since Push
// needs one to open the notice. The canvas pointer is taken before ReturnToMenu, so finding the
// same object afterwards shows that the scene was kept.
TEST_F(GameManagerTest, ReturnToMenuInTheMenuOnlyClosesThePanels) {
    // A menu whose panel layer can open the notice.
    engine::SceneManager::RegisterScene(GameManager::MenuSceneName, [](engine::Scene& scene) {
        MenuScene::Build(scene);
        PanelManager::Instance()->SetPanelTemplates({PanelTemplate::Of<WaitingNextPanel>(&WaitingNextPanelTemplate::Make)});
    });
    engine::SceneManager::LoadScene(GameManager::MenuSceneName);
    Frames(2);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    auto* panels = PanelManager::Instance();
    panels->Push<WaitingNextPanel>();
    ASSERT_TRUE(panels->IsAnyPanelOpen());
    controller->ReturnToMenu();
    Frames(1);
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    EXPECT_EQ(engine::GameObject::Find("Canvas"), canvas);  // the same scene: not loaded again
}

TEST_F(GameManagerTest, OnlyTheRegisteredLevelPlayIsUnregistered) {
    GamePlayManager& play = Start();
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* stranger = other->AddComponent<GamePlayManager>();  // a duplicate: it destroys itself
    // Unregistering compares the argument with the registered object. The duplicate is not that
    // object, so the call must leave &play in place; only the later call with &play clears it.
    controller->UnregisterGameManager(stranger);
    EXPECT_EQ(controller->CurrentGameManager(), &play);
    EXPECT_EQ(GamePlayManager::Instance(), &play);
    controller->UnregisterGameManager(&play);
    EXPECT_EQ(controller->CurrentGameManager(), nullptr);
}

TEST_F(GameManagerTest, StartingAnEmptyCategoryWarnsAndStillLoadsTheGameplayScene) {
    // StartGame is called directly because the fixture's Start() would clear the warning from the
    // log. The scene still comes up and registers its play, but with no level entered no event
    // reaches the outbox.
    controller->StartGame(nullptr);
    Frames(2);
    EXPECT_TRUE(log.Contains("Category is empty or null."));
    EXPECT_TRUE(controller->IsInGame());
    ASSERT_NE(controller->CurrentGameManager(), nullptr);
    EXPECT_TRUE(EventNames().empty());
}

}  // namespace
}  // namespace game
