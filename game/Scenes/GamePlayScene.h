#pragma once
// GamePlayScene: the scene "GamePlay": the level play (GamePlayManager with its GameTrackingManager,
// object "GamePlay"), which starts the catalogue's current level on its first frame, and the tutorial's
// GuideManager beside it; the gameplay screen (GamePlayScreen) inside a SafeArea; and the panel layer
// with the templates of the panels the scene opens (the end-of-content notice, the settings panel with
// its menu section, help, hints, the level selector and the tutorial's guide panel).
#include "engine/core/Scene.h"

namespace game {

class GamePlayManager;

struct GamePlayScene {
    static void Build(engine::Scene& scene);
    static GamePlayManager* BuildLevelPlay();
};

}  // namespace game
