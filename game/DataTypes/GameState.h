#pragma once
#include <cstdint>

namespace game {

// The state of the level being played.
enum class GameState : std::int32_t {
    Playing = 0,   // guesses and hints are accepted
    Failed = 1,    // all attempts used without guessing the answer
    Revealed = 2,  // the answer was revealed after a failure
    Win = 3,       // the answer was guessed
};

}  // namespace game
