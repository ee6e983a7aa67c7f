#pragma once
// Rect and ScreenRect: axis-aligned rectangles given by a corner and a size. A Rect is in UI space
// (origin bottom-left, y up), its corner the lower-left one; a ScreenRect is in screen or picture
// pixels (origin top-left, y down), its corner the top-left one. They are distinct types so that one
// cannot be passed for the other; ScreenSpace converts between them.
#include <algorithm>

#include "engine/core/Vector2.h"

namespace engine {

struct UiSpace;
struct PixelSpace;

template <class Space>
struct AxisRect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    static AxisRect FromCorners(Vector2 a, Vector2 b) {
        Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        return {lo, hi - lo};
    }
    friend bool operator==(const AxisRect&, const AxisRect&) = default;
};

using Rect = AxisRect<UiSpace>;
using ScreenRect = AxisRect<PixelSpace>;

}  // namespace engine
