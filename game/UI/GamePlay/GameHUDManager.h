#pragma once
// GameHUDManager: the heads-up bar: the settings button opens the settings panel. The help button
// opens the help panel of the tutorial; until that panel is part of the game it stays disabled.
#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class GameHUDManager : public engine::Component {
public:
    engine::Button* settingButton = nullptr;
    engine::Button* helpButton = nullptr;

    void Bind();   // when created: finds its group, wires the buttons
    void SetVisible(bool isVisible);
    void OnSettingButtonClicked();

private:
    engine::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace game
