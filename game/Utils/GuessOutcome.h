#pragma once
// GuessOutcome: the verdict on one guess, worked out once by the scoring (PinyinHelper::Judge) and
// handed to everything that shows, sounds, shares or reports the guess.
#include <string>
#include <vector>

#include "game/Utils/CharacterHitResult.h"

namespace game {

struct GuessOutcome {
    std::u16string Guess;
    std::vector<CharacterHitResult> Characters;  // one per guess character, in guess order
    bool IsCorrect = false;                      // the whole answer
    bool IsPartiallyCorrect = false;             // not the answer, but a character in its own place
};

}  // namespace game
