#pragma once
// VerdictMarks: the marks that tell a box's verdicts without colour, one for the character (a bar at
// the box's foot), one for the reading (a bar under the syllable) and one for the tone (a bar in the
// top right corner): solid for "right here", dotted for "elsewhere in the answer", none for "not in
// it". The marks take the colour they are given.
#include <array>
#include <memory>

#include "game/Utils/GuessResult.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Picture;
}  // namespace engine

namespace game {

class VerdictMarks : public engine::Component {
public:
    enum Layer { Character = 0,
                 Reading = 1,
                 Tone = 2 };

    struct Mark {
        engine::Image* image = nullptr;
        std::shared_ptr<const engine::Picture> solidSprite;  // drawn white, tinted by the colour
        std::shared_ptr<const engine::Picture> dottedSprite;
    };
    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::array<Mark, 3> marks;  // by Layer
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    // Shows each layer's mark for its verdict, in the colour given for that layer.
    void Show(const std::array<GuessResult, 3>& verdicts, const std::array<engine::Color, 3>& colors);

private:
    Parts parts_;
};

}  // namespace game
