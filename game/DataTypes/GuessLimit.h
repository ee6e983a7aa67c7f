#pragma once
// How many guesses a level allows: the eighth wrong one fails it. The level play counts against it,
// the statistics count wins by it and the share card writes it.
#include <cstdint>

namespace game {

inline constexpr std::int32_t MaxGuesses = 8;

}  // namespace game
