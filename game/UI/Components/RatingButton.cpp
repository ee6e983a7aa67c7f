#include "game/UI/Components/RatingButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void RatingButton::Bind() {
    button = GetComponent<engine::Button>();
    image = GetComponent<engine::Image>();
    if (button) Listen(button->OnClick, [this] { ToggleSelection(); });
}

void RatingButton::Start() {
    engine::Component::Start();
    isSelected = false;
    UpdateUI();
}

void RatingButton::ToggleSelection() { OnToggled.Invoke(!isSelected); }

void RatingButton::SetSelected(bool selected) {
    if (selected == isSelected) return;
    isSelected = selected;
    UpdateUI();
}

void RatingButton::UpdateUI() {
    if (image) image->SetSprite(isSelected ? filledSprite : emptySprite);
}

}  // namespace game
