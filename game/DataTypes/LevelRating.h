#pragma once
#include <cstdint>
#include <string>

namespace game {

// The player's rating of a level.
enum class LevelRating : std::int32_t {
    None = 0,
    Good = 1,
    Normal = 2,
    Bad = 3,
};

// The member name in lower case: "none", "good", "normal" or "bad".
std::string LevelRatingName(LevelRating rating);

}  // namespace game
