#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Places the children in a row, left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace engine
