#include "game/UI/Components/RatingButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void RatingButton::Bind(const Parts& parts) {
    parts_ = parts;
    button_ = GetComponent<engine::Button>();
    image_ = GetComponent<engine::Image>();
    if (button_) Listen(button_->OnClick, [this] { ToggleSelection(); });
}

void RatingButton::Start() {
    engine::Component::Start();
    isSelected_ = false;
    UpdateUI();
}

void RatingButton::ToggleSelection() { OnToggled.Invoke(!isSelected_); }

void RatingButton::SetSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    UpdateUI();
}

void RatingButton::UpdateUI() {
    if (image_) image_->SetSprite(isSelected_ ? parts_.filledSprite : parts_.emptySprite);
}

}  // namespace game
