#pragma once
// SettingItemBool: an on/off switch. A click toggles it; its button's picture shows the state; every
// SetValue calls OnValueChanged with the value, also when it did not change.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Picture;
}  // namespace engine

namespace game {

class SettingItemBool : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::shared_ptr<const engine::Picture> emptySprite;
        std::shared_ptr<const engine::Picture> filledSprite;
        engine::Button* button = nullptr;
    };
    void Bind(const Parts& parts);   // also: the click toggles; finds the image on the button's object
    const Parts& BoundParts() const { return parts_; }

    engine::Event<bool> OnValueChanged;

    bool Value() const { return value_; }
    void SetValue(bool newValue);
    void ToggleValue() { SetValue(!value_); }

private:
    void UpdateUI();

    engine::Image* buttonImage_ = nullptr;
    bool value_ = false;
    Parts parts_;
};

}  // namespace game
