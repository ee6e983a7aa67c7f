#pragma once
// MenuScene: the scene "Menu": the title menu (MenuUIManager) inside a SafeArea and the panel layer
// with the settings panel. Objects: Canvas/SafeArea/Menu/{Title,Buttons/{MainGameButton,
// TestLevelButton,SettingsButton},Links/{QuestionButton,ContributeButton}}.
#include "engine/core/Scene.h"

namespace game {

struct MenuScene {
    static void Build(engine::Scene& scene);
};

}  // namespace game
