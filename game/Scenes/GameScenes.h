#pragma once
// GameScenes: the game's two play scenes, "Menu" and "GamePlay", registered with their builders by
// whoever runs the game (the application, the command-line play session, the tests and benchmarks).
// The application registers its developer scenes beside them.
namespace game {

struct GameScenes {
    static void Register();
};

}  // namespace game
