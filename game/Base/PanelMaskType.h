#pragma once
#include <cstdint>

namespace game {

// Whether the panel stack shows its click-catching mask beneath a panel while it is on top.
enum class PanelMaskType : std::int32_t {
    None = -1,    // no mask
    Default = 0,  // the mask directly beneath the panel
};

}  // namespace game
