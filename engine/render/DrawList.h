#pragma once
// DrawList: one frame as a list of drawing commands in screen pixels (origin top-left, y down).
// Two equal lists draw the same picture, so a renderer may skip a frame equal to the last one.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

struct DrawCommand {
    enum class Kind { Fill,
                      Picture,
                      Text,
                      PushClip,
                      PopClip };
    Kind kind = Kind::Fill;
    ScreenRect rect;                         // Fill, Picture, PushClip: the target; Text: min = baseline start
    Color color;                             // tint
    std::shared_ptr<const Picture> picture;  // Picture
    ScreenRect source;                       // Picture: the part of the picture, in its pixels
    std::string text;                        // Text: UTF-8, one line
    int fontSize = 0;                        // Text: pixels

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    int width = 0;
    int height = 0;
    Color background{0.96f, 0.96f, 0.96f, 1};
    std::vector<DrawCommand> commands;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace engine
