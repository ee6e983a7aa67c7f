#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Places the children in a column, top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
