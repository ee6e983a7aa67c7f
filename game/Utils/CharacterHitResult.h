#pragma once
// CharacterHitResult: the verdicts for one guess character and the reading to show under it.
#include <memory>

#include "DataTypes/Pinyin.h"
#include "Utils/GuessResult.h"

struct CharacterHitResult {
    char16_t Character = 0;
    std::shared_ptr<const ::Pinyin> Pinyin;   // the answer's, the matched one, or the first dictionary reading
    GuessResult CharHitResult = GuessResult::Wrong;
    GuessResult PinyinHitResult = GuessResult::Wrong;
    bool IsToneCorrect = false;

    // The tone is drawn with the reading's verdict when right, else as wrong.
    GuessResult ToneHitResult() const { return IsToneCorrect ? PinyinHitResult : GuessResult::Wrong; }
};
