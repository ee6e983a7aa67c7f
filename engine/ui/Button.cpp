#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Button::TargetGraphic() const { if (Graphic* target = target_.Get()) return target;
    return GetComponent<Image>(); }

void Button::OnPointerClick() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::ArrangeLayout() {
    Graphic* target = TargetGraphic();
    if (!target) return;
    if (!IsInteractable()) target->SetTint(DisabledTint);
    else target->SetTint(pressed_ ? PressedTint : Color::White());
}

}  // namespace engine
