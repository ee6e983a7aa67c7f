/*
 * Sets the rectangle to its content's preferred size on the chosen axes, and skips the measuring
 * when neither axis asks for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::FitLayout() {
    if (fit_[0] == FitMode::Unconstrained && fit_[1] == FitMode::Unconstrained) return;
    const Vector2 preferred = PreferredSizeOf(gameObject());
    for (int axis = 0; axis < 2; ++axis)
        if (fit_[axis] == FitMode::PreferredSize) rectTransform()->SetSizeWithCurrentAnchors(axis, preferred[axis]);
}

}  // namespace engine
