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
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* settingButton = nullptr;
        engine::Button* helpButton = nullptr;
    };
    void Bind(const Parts& parts);  // also: finds its group, wires the buttons
    void SetVisible(bool isVisible);
    void OnSettingButtonClicked();
    void OnHelpButtonClicked();

private:
    engine::CanvasGroup* canvasGroup_ = nullptr;
    Parts parts_;
};

}  // namespace game
