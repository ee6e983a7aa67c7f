/*
 * Draws the button unselected at start, then redraws only when the state differs.
 */
#include "game/UI/Components/RatingButton.h"

namespace game {

void RatingButton::Start() {
    TwoPictureToggle::Start();
    Show(false);
}

void RatingButton::SetSelected(bool selected) {
    if (selected != IsOn()) Show(selected);
}

}  // namespace game
