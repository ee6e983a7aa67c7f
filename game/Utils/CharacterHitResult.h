#pragma once
// CharacterHitResult: the verdicts for one guess character and the reading to show under it.
#include <memory>

#include "game/DataTypes/Pinyin.h"
#include "game/Utils/GuessResult.h"

namespace game {

struct CharacterHitResult {
    char16_t Character = 0;
    std::shared_ptr<const game::Pinyin> Pinyin;  // the answer's, the matched one, or the first dictionary reading
    GuessResult CharHitResult = GuessResult::Wrong;
    GuessResult PinyinHitResult = GuessResult::Wrong;
    bool IsToneCorrect = false;

    // The tone is drawn with the reading's verdict when right, else as wrong.
    GuessResult ToneHitResult() const { return IsToneCorrect ? PinyinHitResult : GuessResult::Wrong; }
};

}  // namespace game
