#pragma once
// CharBoxWidgets: the three texts of a character box (pinyin on top, its tone mark, the character
// below), shared by the guess history's boxes and the hint panel's.
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace game {

class CharBoxTextController;

struct CharBoxWidgets {
    static constexpr engine::Vector2 BoxSize{150, 160};

    // Adds the texts to a box of BoxSize and the controller that fills them.
    static CharBoxTextController* AddTexts(engine::RectTransform* box);
};

}  // namespace game
