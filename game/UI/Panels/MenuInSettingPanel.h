#pragma once
// MenuInSettingPanel: the menu section of a settings panel: the level selector and the way back to
// the menu.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class MenuInSettingPanel : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* selectLevelButton = nullptr;
        engine::Button* backToMenuButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

protected:
    void Start() override;

private:
    void OnSelectLevelButtonClicked();
    void OnBackToMenuButtonClicked();
    Parts parts_;
};

}  // namespace game
