/*
 * Stores an on/off state and shows it as one of two pictures, leaving the click's meaning to the
 * derived class.
 */
#include "game/UI/Components/TwoPictureToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void TwoPictureToggle::Bind(const Parts& parts) {
    parts_ = parts;
    Listen(parts_.button->OnClick, [this] { OnClicked(); });
    image_ = parts_.button->GetComponent<engine::Image>();
    if (!image_) engine::Log::Error("Image component not found on button in {}", gameObject()->Name());
}

void TwoPictureToggle::Show(bool isOn) {
    // The state is kept even without an image, so IsOn() stays right.
    isOn_ = isOn;
    if (image_) image_->SetSprite(isOn_ ? parts_.filledSprite : parts_.emptySprite);
}

}  // namespace game
