#pragma once
// TwoPictureToggle: the on/off control shown by one of two pictures on its button's image (the rating
// row's buttons, the settings' switches). It keeps the state and its picture; what a click means is
// the derived control's: it asks for a state or takes one.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Picture;
}  // namespace engine

namespace game {

class TwoPictureToggle : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::shared_ptr<const engine::Picture> emptySprite;   // off
        std::shared_ptr<const engine::Picture> filledSprite;  // on
        engine::Button* button = nullptr;                     // its object holds the image that shows the state
    };
    // Also sends the button's clicks to OnClicked and finds the image (an error is logged without one).
    void Bind(const Parts& parts);
    const Parts& BoundParts() const { return parts_; }
    bool IsOn() const { return isOn_; }

protected:
    virtual void OnClicked() = 0;
    void Show(bool isOn);  // the state and its picture

private:
    Parts parts_;
    engine::Image* image_ = nullptr;  // on the button's object, within this control
    bool isOn_ = false;
};

}  // namespace game
