#pragma once
// Rect: an axis-aligned rectangle given by its lower-left corner and its size.
#include <algorithm>

#include "engine/ui/Vector2.h"

namespace engine {

struct Rect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    static Rect FromCorners(Vector2 a, Vector2 b) {
        Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        return {lo, hi - lo};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
