#pragma once
// TextPicture: one line of text drawn into a picture outside a frame (for files such as a shared
// result), in one colour on transparent, with the fonts the renderer draws with (FontSet::Active):
// each run of characters in the first face that has them, on one baseline.
#include <optional>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/core/Color.h"

namespace engine {

struct TextPicture {
    // Nothing when no fonts are loaded (a run without a renderer) or there is nothing to draw.
    static std::optional<Picture> Line(const std::string& utf8, int pixelSize, Color color);
};

}  // namespace engine
