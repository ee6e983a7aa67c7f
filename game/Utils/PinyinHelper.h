#pragma once
// PinyinHelper: the scoring rule. It scores one guess against the answer, per guess character: is the
// character, its reading's letters and the reading's tone right here, elsewhere in the answer, or
// nowhere; Judge adds the verdict on the whole guess.
#include <string_view>
#include <vector>

#include "game/Utils/CharacterHitResult.h"
#include "game/Utils/CharacterWithPinyin.h"
#include "game/Utils/GuessOutcome.h"

namespace game {

class PinyinHelper {
public:
    // The whole verdict: the per-character results, right when the guess is the answer, partly right
    // when it is not but some character stands in its own place (readings play no part in that).
    static GuessOutcome Judge(std::u16string_view guess, const std::vector<CharacterWithPinyin>& answer);
    // One result per guess character, in guess order. The guess must be as long as the answer; the
    // answer is left unchanged. Readings of the guess characters come from PinyinTagger.
    static std::vector<CharacterHitResult> GetGuessHitResults(std::u16string_view guess,
                                                              const std::vector<CharacterWithPinyin>& answer);
    // The same into `results` (replacing what it held): no allocation once the vector and this
    // thread's working state have grown to the guess's length.
    static void Score(std::u16string_view guess, const std::vector<CharacterWithPinyin>& answer,
                      std::vector<CharacterHitResult>& results);

private:
    struct GuessCharInfo;
    struct Evaluation;

    // The four passes, in this order; each sees what the earlier ones consumed.
    static void MatchSamePlace(Evaluation& evaluation);
    static void MatchCharactersElsewhere(Evaluation& evaluation);
    static void MatchReadingsElsewhere(Evaluation& evaluation, bool toneMustMatch);

    static void MatchReadingAtOwnPlace(Evaluation& evaluation, std::size_t i);
    static void TakeReadingElsewhere(Evaluation& evaluation, std::size_t i, bool toneMustMatch);
};

}  // namespace game
