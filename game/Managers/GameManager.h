#pragma once
// GameManager: the application controller. It sets the frame rate, runs the start-up of the other
// managers on its first frame, starts a game in a category by switching to the gameplay scene,
// returns to the menu, and knows the level play of the loaded gameplay scene.
#include <memory>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/ObjectRef.h"

namespace game {

class GamePlayManager;
class ImageLevelCategory;

class GameManager : public PersistentMonoSingleton<GameManager> {
public:
    static constexpr const char* MenuSceneName = "Menu";
    static constexpr const char* GamePlaySceneName = "GamePlay";
    static constexpr int TargetFrameRate = 60;

    // Selects the category and opens its level to resume at, then plays it: in place when the gameplay
    // scene is loaded (all panels closed), else by loading it.
    void StartGame(std::shared_ptr<ImageLevelCategory> category);
    // Loads the menu; in the menu it only closes the panels.
    void ReturnToMenu();

    void RegisterGameManager(GamePlayManager* gameManager);
    void UnregisterGameManager(GamePlayManager* gameManager);
    // The level play of the loaded gameplay scene, or nullptr: the one way the screens, panels, sounds
    // and tools reach it (it registers itself when made and unregisters when destroyed).
    GamePlayManager* CurrentGameManager() const;

    bool IsInMenu() const { return currentSceneName() == MenuSceneName; }
    bool IsInGame() const { return currentSceneName() == GamePlaySceneName; }

    // The start-up steps in their order (each reports its own failure; the next still runs).
    static void RunStartup();

protected:
    void Awake() override;  // no vertical sync, 60 frames per second
    void Start() override;  // RunStartup

private:
    static std::string currentSceneName();
    engine::Routine StartGameRoutine(std::shared_ptr<ImageLevelCategory> category);

    engine::ObjectRef<GamePlayManager> currentGameManager_;
};

}  // namespace game
