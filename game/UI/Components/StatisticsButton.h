#pragma once
// StatisticsButton: a button that opens the statistics panel (on the menu and in the ending bar).
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class StatisticsButton : public engine::Component {
public:
    engine::Button* button = nullptr;
    void Bind();   // when created: the click pushes StatisticsPanel
};

}  // namespace game
