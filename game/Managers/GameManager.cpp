/*
 * Runs the start-up steps in a fixed order on the first frame, then moves the player between menu
 * and gameplay. Both moves look at the active scene's name first: in the target scene already, the
 * work is done in place, otherwise the scene is loaded. The reference to the level play is not
 * looked up here; the gameplay object sets and clears it through the register and unregister
 * calls.
 */
#include "game/Managers/GameManager.h"

#include <exception>
#include <functional>

#include "game/Managers/ADManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/PosthogManager.h"
#include "game/Managers/SavingManager.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {

// One start-up step: a failure it could not report itself is logged here, and start-up goes on.
void RunStep(const char* name, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error("Start-up step {0} failed: {1}", name, e.what());
    }
}

}  // namespace

void GameManager::Awake() {
    PersistentMonoSingleton<GameManager>::Awake();
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void GameManager::Start() {
    PersistentMonoSingleton<GameManager>::Start();
    RunStartup();
}

void GameManager::RunStartup() {
    // Instance() is called inside each step, so an exception thrown while it fetches the manager
    // is logged under that step's name too.
    RunStep("SavingManager", [] { SavingManager::Instance()->InitializeOnStartup(); });
    RunStep("PinyinTagger", [] { PinyinTagger::Instance()->Init(); });
    RunStep("LubanManager", [] { LubanManager::Instance()->LoadAllTablesSync(); });
    RunStep("PosthogManager", [] { PosthogManager::Instance()->InitializePosthog(); });
    RunStep("ADManager", [] { ADManager::Instance(); });  // it starts the ad network on its own first frame
}

std::string GameManager::currentSceneName() { return engine::SceneManager::ActiveSceneName(); }

void GameManager::RegisterGameManager(GamePlayManager* gameManager) { currentGameManager_ = gameManager; }

GamePlayManager* GameManager::CurrentGameManager() const { return currentGameManager_.Get(); }

void GameManager::UnregisterGameManager(GamePlayManager* gameManager) {
    // The comparison keeps a newer registration: when a second gameplay object has registered
    // before the first is destroyed, the late call of the first must not clear the reference.
    if (currentGameManager_.Get() == gameManager) currentGameManager_.Reset();
}

void GameManager::StartGame(std::shared_ptr<ImageLevelCategory> category) {
    StartCoroutine(StartGameRoutine(std::move(category)));
}

// The category is taken by value because the routine outlives the call to StartGame; a reference
// could dangle across the co_await.
engine::Routine GameManager::StartGameRoutine(std::shared_ptr<ImageLevelCategory> category) {
    if (auto* catalogue = ImageLevelManager::Instance()) co_await catalogue->LoadCategory(std::move(category));
    // Tested after the wait, so the scene active once the category has loaded decides, not the one
    // in which StartGame was called.
    if (IsInGame()) {
        if (auto* play = CurrentGameManager()) play->ReloadLevel();
        if (auto* panels = PanelManager::Instance()) panels->PopAll();
    } else {
        // No reload is needed here: the new scene's GamePlayManager resets the level in its own
        // Start.
        engine::SceneManager::LoadScene(GamePlaySceneName);
    }
}

void GameManager::ReturnToMenu() {
    if (IsInMenu()) {
        if (auto* panels = PanelManager::Instance()) panels->PopAll();
    } else {
        engine::SceneManager::LoadScene(MenuSceneName);
    }
}

}  // namespace game
