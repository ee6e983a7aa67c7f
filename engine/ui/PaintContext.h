#pragma once
// PaintContext: what a widget needs to add itself to the frame's draw list.
#include "engine/core/ScreenSpace.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectGeometry.h"

namespace engine {

struct PaintContext {
    DrawList& list;
    RectGeometry geometry;  // of the object being painted
    float alpha = 1;        // canvas groups' alpha, multiplied down the tree

    // World (y up) to the list's screen pixels (y down).
    ScreenSpace Screen() const { return {static_cast<float>(list.height)}; }
    Vector2 ToScreen(Vector2 world) const { return Screen().ToScreen(world); }
    ScreenRect ToScreen(const Rect& world) const { return Screen().ToScreen(world); }
    ScreenRect LocalToScreen(const Rect& local) const {
        return ToScreen(Rect::FromCorners(geometry.ToWorld(local.min), geometry.ToWorld(local.Max())));
    }
};

}  // namespace engine
