#pragma once
// AdSlot: one rewarded-video request: which slot of the network, for whom, and the reward promised.
#include <string>

namespace engine {

enum class AdOrientation { Vertical,
                           Horizontal };

struct AdSlot {
    std::string codeId;  // the network's identifier of the slot
    std::string userId;
    AdOrientation orientation = AdOrientation::Vertical;
    std::string rewardName;
    int rewardAmount = 1;
    // Mediation uses its default slot settings: nothing to carry for it.
};

}  // namespace engine
