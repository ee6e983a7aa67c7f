#pragma once
// GuessResult: the verdict on one part (character, reading letters, tone) of one guess character.
#include <cstdint>

namespace game {

enum class GuessResult : std::int32_t {
    Wrong = 0,    // no match
    Exist = 1,    // matches something at another place of the answer
    Correct = 2,  // matches at this very place
};

}  // namespace game
