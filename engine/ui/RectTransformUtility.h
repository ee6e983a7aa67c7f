#pragma once
// RectTransformUtility: conversions between world, screen and rectangle-local points for
// screen-overlay canvases (no camera), where world space is the screen in pixels (y up).
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(Vector2 world) { return world; }
    // The screen point in the rectangle's local space (relative to its pivot); always succeeds here.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
        local = rect.InverseTransformPoint(screen);
        return true;
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
        return rect.WorldRect().Contains(screen);
    }
};

}  // namespace engine
