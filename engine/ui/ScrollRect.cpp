/*
 * Scrolls by moving the content's anchored position. Dragging, the wheel, the normalised setter
 * and layout all go through ScrollBy, which keeps the offset between 0 and Range. The offset is
 * measured from the rectangles rather than stored.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::Viewport() const { return viewport_ ? viewport_.Get() : rectTransform(); }

float ScrollRect::Offset() const {
    const Rect content = content_->WorldRect(), view = Viewport()->WorldRect();
    const float scale = content_->Geometry().scale.y;
    return (content.Max().y - view.Max().y) / scale;
}

// Content shorter than the viewport gives 0, which holds it at the top.
float ScrollRect::Range() const { return std::max(0.f, content_->Size().y - Viewport()->Size().y); }

float ScrollRect::VerticalNormalizedPosition() const {
    if (!content_) return 0;
    const float range = Range();
    return range <= 0 ? 1.f : std::clamp(1.f - Offset() / range, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!content_) return;
    // Position 0.25 with a range of 400 means an offset of 300.
    ScrollBy((1.f - std::clamp(position, 0.f, 1.f)) * Range() - Offset());
}

void ScrollRect::ScrollBy(float units) {
    if (!content_) return;
    const float target = std::clamp(Offset() + units, 0.f, Range());
    Vector2 p = content_->AnchoredPosition();
    p.y += target - Offset();
    content_->SetAnchoredPosition(p);
}

void ScrollRect::OnDrag(Vector2 worldDelta) {
    if (content_) ScrollBy(worldDelta.y / content_->Geometry().scale.y);
}

// A positive notch lowers the offset, bringing the content's top nearer.
void ScrollRect::OnScroll(float notches) { ScrollBy(-notches * sensitivity_); }

}  // namespace engine
