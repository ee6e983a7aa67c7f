#pragma once
// BoardColumnAnchor: keeps its rectangle in the middle of the board's column of the page it stands
// on, as the board shape splits it, and follows a change of shape. The tutorial's copies of the
// bottom bar stand over the real ones so, in portrait and in landscape.
#include "engine/ui/UiBehaviour.h"
#include "engine/core/Vector2.h"

namespace game {

class BoardColumnAnchor : public engine::UiBehaviour {
protected:
    void ArrangeLayout() override;  // in the frame's layout, its parent placed

private:
    engine::Vector2 placedFor_;  // the parent's size last placed for
};

}  // namespace game
