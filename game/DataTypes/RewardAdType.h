#pragma once
// RewardAdType: what a rewarded video pays for.
#include <cstdint>

namespace game {

enum class RewardAdType : std::int32_t {
    Hint = 0,     // unlocks the hints of a level
    Reveal = 1,   // reveals the answer of a failed level
};

inline constexpr RewardAdType AllRewardAdTypes[] = {RewardAdType::Hint, RewardAdType::Reveal};

// "Hint" or "Reveal", as logs and analytics write the kind.
constexpr const char* RewardAdTypeName(RewardAdType type) {
    return type == RewardAdType::Reveal ? "Reveal" : "Hint";
}

}  // namespace game
