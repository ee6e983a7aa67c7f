#pragma once
// CharBoxWidgets: the three texts of a character box (pinyin on top, its tone mark, the character
// below) and its verdict marks, shared by the guess history's boxes and the hint panel's.
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace game {

class CharBoxTextController;
class VerdictMarks;

struct CharBoxWidgets {
    static constexpr engine::Vector2 BoxSize{150, 160};

    // Adds the texts to a box of BoxSize and the controller that fills them.
    static CharBoxTextController* AddTexts(engine::RectTransform* box);
    // Adds the marks that tell the verdicts without colour, hidden until shown: a bar at the box's foot
    // for the character, one under the syllable for the reading, a short one in the top right corner
    // for the tone.
    static VerdictMarks* AddVerdictMarks(engine::RectTransform* box);
};

}  // namespace game
