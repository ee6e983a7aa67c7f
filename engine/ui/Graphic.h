#pragma once
// Graphic: a UI component that draws something in its rectangle with a colour; by default it also
// catches the pointer there.
#include "engine/core/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A button's state tint, multiplied with the colour, then the result moved `lighten` (0..1) of the
    // way to white (how a dark button shows it is pressed).
    void SetTint(Color tint, float lighten = 0) {
        tint_ = tint;
        lighten_ = lighten;
    }

protected:
    bool IsRaycastTarget() const override { return raycastTarget_; }
    Color DrawColor(const PaintContext& ctx) const;  // colour x tint x group alpha

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float lighten_ = 0;
    bool raycastTarget_ = true;
};

}  // namespace engine
