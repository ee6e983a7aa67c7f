#pragma once
// ScrollRect: scrolls its content vertically inside its viewport (which should carry a RectMask),
// by dragging and by the wheel, clamped to the content's ends. The normalised position is 0 when
// the bottom of the content shows and 1 at its top.
#include "engine/core/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ScrollRect final : public UiBehaviour {
public:
    void SetContent(RectTransform* content) { content_ = content; }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* Content() const { return content_.Get(); }
    RectTransform* Viewport() const;  // its own rectangle when none was set
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    void SetScrollSensitivity(float unitsPerNotch) { sensitivity_ = unitsPerNotch; }

protected:
    void ArrangeLayout() override { ScrollBy(0); }
    bool IsRaycastTarget() const override { return true; }
    bool IsDragTarget() const override { return true; }
    void OnDrag(Vector2 worldDelta) override;
    void OnScroll(float notches) override;

private:
    // How far the content's top lies above the viewport's top, and the most it may.
    float Offset() const;
    float Range() const;
    void ScrollBy(float units);  // moves the content up by `units`, clamped

    ObjectRef<RectTransform> content_;  // set by the scene, so checked
    ObjectRef<RectTransform> viewport_;
    float sensitivity_ = 60;
};

}  // namespace engine
