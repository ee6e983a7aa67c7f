/*
 * Works out the final paint colour; lightening touches only red, green and blue, so transparency
 * is unaffected.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor(const PaintContext& ctx) const {
    Color c = color_ * tint_;
    c.r += (1 - c.r) * lighten_;
    c.g += (1 - c.g) * lighten_;
    c.b += (1 - c.b) * lighten_;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace engine
