#pragma once
// RatingButton: one button of the rating row. A click asks for the opposite of its state through
// OnToggled; the rating group answers by SetSelected. Its picture shows the state.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Picture;
}  // namespace engine

namespace game {

class RatingButton : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::shared_ptr<const engine::Picture> emptySprite;
        std::shared_ptr<const engine::Picture> filledSprite;
    };
    void Bind(const Parts& parts);   // also: finds its button and image, sends the click to ToggleSelection
    const Parts& BoundParts() const { return parts_; }

    engine::Event<bool> OnToggled;   // the state the button asks for

    void SetSelected(bool selected);
    void ToggleSelection();
    bool IsSelected() const { return isSelected_; }

protected:
    void Start() override;   // starts unselected

private:
    void UpdateUI();

    engine::Button* button_ = nullptr;
    engine::Image* image_ = nullptr;
    bool isSelected_ = false;
    Parts parts_;
};

}  // namespace game
