#pragma once
#include <cstdint>
#include <string>

namespace game {

// What a rewarded video pays for.
enum class RewardAdType : std::int32_t {
    Hint = 0,    // unlocks the hints of a level
    Reveal = 1,  // reveals the answer of a failed level
};

// Every kind, in value order.
inline constexpr RewardAdType AllRewardAdTypes[] = {RewardAdType::Hint, RewardAdType::Reveal};

// The member name as written: "Hint" or "Reveal".
inline std::string RewardAdTypeName(RewardAdType type) { return type == RewardAdType::Hint ? "Hint" : "Reveal"; }

}  // namespace game
