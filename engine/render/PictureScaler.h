#pragma once
// PictureScaler: a part of a picture resampled to another size (bilinear on premultiplied alpha, so
// transparent edges do not darken) and tinted, for drawing it once made instead of scaling and
// tinting it every frame.
#include <cstdint>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Rect.h"

namespace engine {

struct PictureScaler {
    // The source rectangle (picture pixels) of `picture` at `width` x `height`, its colours multiplied
    // by `tint` (0..255 per channel); RGBA rows top-down.
    static std::vector<std::uint8_t> Scale(const Picture& picture, const ScreenRect& source, int width, int height,
                                           const std::uint8_t tint[3]);
};

}  // namespace engine
