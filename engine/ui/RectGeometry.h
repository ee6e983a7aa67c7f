#pragma once
// RectGeometry: where a rectangle transform sits in world space (screen pixels, origin bottom-left,
// y up): the world position of its pivot, the world units per local unit, and its local rectangle
// (relative to the pivot).
#include "engine/core/Rect.h"

namespace engine {

struct RectGeometry {
    Vector2 origin;
    Vector2 scale{1, 1};
    Rect rect;

    Vector2 ToWorld(Vector2 local) const { return origin + local * scale; }
    Vector2 ToLocal(Vector2 world) const { return (world - origin) / scale; }
    Rect WorldRect() const { return Rect::FromCorners(ToWorld(rect.min), ToWorld(rect.Max())); }
};

}  // namespace engine
