#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor(const PaintContext& ctx) const {
    Color c = color_ * tint_;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace engine
