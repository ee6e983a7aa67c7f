#pragma once
// GamePlayScene: the scene "GamePlay": the level play (GamePlayManager with its GameTrackingManager,
// object "GamePlay"), which starts the catalogue's current level on its first frame, and the panel
// layer with the templates of the panels the level play opens.
#include "engine/core/Scene.h"

namespace game {

class GamePlayManager;

struct GamePlayScene {
    static void Build(engine::Scene& scene);
    static GamePlayManager* BuildLevelPlay();
};

}  // namespace game
