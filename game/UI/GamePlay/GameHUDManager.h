#pragma once
// GameHUDManager: the heads-up bar: the settings button opens the settings panel, the help button
// the help panel.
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
    void OnHelpButtonClicked();

private:
    engine::CanvasGroup* canvasGroup_ = nullptr;
};

}  // namespace game
