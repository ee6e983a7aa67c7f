/*
 * Turns a button's state into clicks and colours. Interactability is asked for afresh at each
 * click and each layout pass, so a canvas group switched off above takes effect without telling
 * the button.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Button::TargetGraphic() const {
    if (Graphic* target = target_.Get()) return target;
    return GetComponent<Image>();
}

void Button::OnPointerClick() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::ArrangeLayout() {
    Graphic* target = TargetGraphic();
    if (!target) return;
    const Color c = target->GetColor();
    // Weighted brightness of the untinted colour: pure blue gives 0.0722 and counts as dark, mid
    // grey gives 0.5 and does not.
    const bool dark = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < DarkLuminance;
    // Disabled is tested first, so it wins over a press still being held.
    if (!IsInteractable()) target->SetTint(DisabledTint);
    else if (!pressed_) target->SetTint(Color::White());
    else if (dark) target->SetTint(Color::White(), PressedLighten);
    else target->SetTint(PressedTint);
}

}  // namespace engine
