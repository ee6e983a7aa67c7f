#pragma once
// LevelViewerScene: the scene "Levels", the first thing a player sees until the game's own screens
// exist. It shows the cooked levels through the real catalogue on a portrait 1080x1920 canvas: the
// category and level number, the reference picture with its word, the puzzle picture with its type,
// one empty box per answer character (the answer itself stays hidden), buttons for the previous and
// next level and for switching between the main and the daily category, and a note that play is
// coming. Objects are named for automation scripts (tests/fixtures/viewer/levels.script drives it).
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelViewer;

struct LevelViewerScene {
    static constexpr const char* Name = "Levels";

    static void Build(engine::Scene& scene);
    // Builds the canvas with its viewer; the viewer fills the widgets when it starts.
    static LevelViewer* BuildCanvas();
};

}  // namespace game
