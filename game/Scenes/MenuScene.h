#pragma once
// MenuScene: the scene "Menu". Until the menu screen exists it holds only what starting a category
// needs: the game's name and one button per category (Canvas/Buttons/MainButton starts the main
// levels, Canvas/Buttons/DailyButton today's daily test levels), and the scene's panel layer.
#include "engine/core/Scene.h"

namespace game {

struct MenuScene {
    static void Build(engine::Scene& scene);
};

}  // namespace game
