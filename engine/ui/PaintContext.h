#pragma once
// PaintContext: what a widget needs to add itself to the frame's draw list.
#include "engine/render/DrawList.h"
#include "engine/ui/RectGeometry.h"

namespace engine {

struct PaintContext {
    DrawList& list;
    RectGeometry geometry;   // of the object being painted
    float alpha = 1;         // canvas groups' alpha, multiplied down the tree

    // World (y up) to screen pixels (y down).
    Vector2 ToScreen(Vector2 world) const { return {world.x, static_cast<float>(list.height) - world.y}; }
    Rect ToScreen(const Rect& world) const {
        return {{world.min.x, static_cast<float>(list.height) - world.Max().y}, world.size};
    }
    Rect LocalToScreen(const Rect& local) const {
        return ToScreen(Rect::FromCorners(geometry.ToWorld(local.min), geometry.ToWorld(local.Max())));
    }
};

}  // namespace engine
