/*
 * Gives the scene manager a builder for each of the two scene names; only function pointers are
 * passed, so nothing is built here.
 */
#include "game/Scenes/GameScenes.h"

#include "game/Managers/GameManager.h"
#include "game/Scenes/GamePlayScene.h"
#include "game/Scenes/MenuScene.h"
#include "engine/core/SceneManager.h"

namespace game {

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(GameManager::MenuSceneName, &MenuScene::Build);
    engine::SceneManager::RegisterScene(GameManager::GamePlaySceneName, &GamePlayScene::Build);
}

}  // namespace game
