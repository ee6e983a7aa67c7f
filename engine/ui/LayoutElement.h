#pragma once
// LayoutElement: the preferred size an object asks of the layout group that controls its size
// (a negative value leaves that axis to the object's other components).
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutElement final : public UiBehaviour {
public:
    void SetPreferredSize(Vector2 size) { preferred_ = size; }
    Vector2 PreferredSetting() const { return preferred_; }

private:
    Vector2 preferred_{-1, -1};
};

}  // namespace engine
