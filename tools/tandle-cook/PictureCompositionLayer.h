#pragma once
// PictureCompositionLayer: one layer of a picture, an emoji or a caption, placed by its centre.
#include <string>

#include "PictureCompositionColour.h"

namespace cook {

struct PictureCompositionLayer {
    enum class Kind { Emoji,
                      Text };

    Kind kind = Kind::Emoji;
    std::string content;              // the emoji sequence or the caption, UTF-8
    double x = 0.5;                   // centre, fraction of the width from the left
    double y = 0.5;                   // centre, fraction of the height from the top
    double size = 0.1;                // emoji height or text line height, fraction of the picture height
    double rotate = 0;                // degrees clockwise
    bool flip = false;                // mirrored left-right
    double opacity = 1;               // 0 (invisible) to 1 (opaque)
    PictureCompositionColour colour;  // captions only; black unless given
    std::string sourceFile;           // where the layer was read, for errors found while drawing
    std::string field;                // "ref_picture.layers[1]"
};

}  // namespace cook
