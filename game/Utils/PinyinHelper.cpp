#include "game/Utils/PinyinHelper.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/Utils/PinyinTagger.h"
#include "game/Utils/WordReading.h"

namespace game {

namespace {
// The reading of a character the dictionary does not know, and of a consumed answer place: empty, so
// it compares false with every reading. Readings are immutable, so one serves every such place.
const std::shared_ptr<const Pinyin>& EmptyReading() {
    static const auto empty = std::make_shared<const Pinyin>();
    return empty;
}

const PinyinTagger::Readings& DictionaryReadings(char16_t character) {
    static const PinyinTagger::Readings none;
    if (!PinyinTagger::IsInitialized()) return none;
    return PinyinTagger::Instance()->SharedPinyin(character);
}
}  // namespace

// One guess character with all of its dictionary readings, in dictionary order (the dictionary's
// kept copies, not made anew).
struct PinyinHelper::GuessCharInfo {
    const std::shared_ptr<const game::Pinyin>& DefaultPinyin() const { return Pinyins->empty() ? EmptyReading() : Pinyins->front(); }

    char16_t Character;
    const PinyinTagger::Readings* Pinyins;
};

// The working state of one call, kept per thread so that its vectors keep their room from guess to
// guess. Answer characters and readings are copies: a consumed character becomes 0 (no guess
// character equals it), a consumed reading the empty one, so each is matched at most once. The
// readings are plain pointers into the answer, which outlives the call: no count to keep.
struct PinyinHelper::Evaluation {
    std::u16string answerCharacters;
    std::vector<const Pinyin*> answerPinyins;
    const std::vector<CharacterWithPinyin>* answer = nullptr;
    std::vector<GuessCharInfo> guessChars;
    std::vector<const PinyinTagger::Readings*> readings;  // each guess character's, for the word's reading
    std::vector<CharacterHitResult>* resultsOut = nullptr;

    std::vector<CharacterHitResult>& Results() { return *resultsOut; }
    void ConsumeCharacter(std::size_t j) { answerCharacters[j] = 0; }
    void ConsumeReading(std::size_t j) { answerPinyins[j] = EmptyReading().get(); }
    const std::shared_ptr<const Pinyin>& AnswerReading(std::size_t j) const { return (*answer)[j].Pinyin; }
};

GuessOutcome PinyinHelper::Judge(std::u16string_view guess, const std::vector<CharacterWithPinyin>& answer) {
    GuessOutcome outcome{.Guess = std::u16string(guess), .Characters = GetGuessHitResults(guess, answer)};
    // std::all_of, not the ranges form: the web build's standard library has no ranges algorithms.
    const auto right = [](const CharacterHitResult& c) { return c.CharHitResult == GuessResult::Correct; };
    const auto& characters = outcome.Characters;
    outcome.IsCorrect = guess.size() == answer.size() && std::all_of(characters.begin(), characters.end(), right);
    outcome.IsPartiallyCorrect = !outcome.IsCorrect && std::any_of(characters.begin(), characters.end(), right);
    return outcome;
}

std::vector<CharacterHitResult> PinyinHelper::GetGuessHitResults(std::u16string_view guess,
                                                                 const std::vector<CharacterWithPinyin>& answer) {
    std::vector<CharacterHitResult> results;
    Score(guess, answer, results);
    return results;
}

void PinyinHelper::Score(std::u16string_view guess, const std::vector<CharacterWithPinyin>& answer,
                         std::vector<CharacterHitResult>& results) {
    thread_local Evaluation evaluation;
    evaluation.answerCharacters.clear();
    evaluation.answerPinyins.clear();
    evaluation.guessChars.clear();
    results.clear();
    evaluation.resultsOut = &results;
    evaluation.answer = &answer;
    for (const auto& pair : answer) {
        evaluation.answerCharacters.push_back(pair.Character);
        evaluation.answerPinyins.push_back(pair.Pinyin.get());
    }
    bool polyphones = false;
    for (const char16_t character : guess) {
        const auto& info = evaluation.guessChars.emplace_back(GuessCharInfo{character, &DictionaryReadings(character)});
        results.push_back(CharacterHitResult{.Character = info.Character, .Pinyin = info.DefaultPinyin()});
        polyphones = polyphones || info.Pinyins->size() > 1;
    }
    // A polyphone shows the reading it has in the guessed word, where the phrase table knows the word
    // (a word of single readings reads as they are: nothing to look up).
    if (polyphones) {
        evaluation.readings.clear();
        for (const GuessCharInfo& info : evaluation.guessChars) evaluation.readings.push_back(info.Pinyins);
        if (const auto inWord = WordReading::Of(guess, evaluation.readings))
            for (std::size_t i = 0; i < results.size(); ++i) results[i].Pinyin = (*evaluation.readings[i])[(*inWord)[i]];
    }

    MatchSamePlace(evaluation);
    MatchCharactersElsewhere(evaluation);
    MatchReadingsElsewhere(evaluation, true);
    MatchReadingsElsewhere(evaluation, false);
    evaluation.answerPinyins.clear();  // holds nothing of the answer past the call
    evaluation.answer = nullptr;
}

// Pass 1: the character at its own place, or else one of its readings against the reading there.
void PinyinHelper::MatchSamePlace(Evaluation& evaluation) {
    const std::size_t shared = std::min(evaluation.guessChars.size(), evaluation.answerCharacters.size());
    for (std::size_t i = 0; i < shared; ++i) {
        auto& result = evaluation.Results()[i];
        if (evaluation.guessChars[i].Character != evaluation.answerCharacters[i]) {
            MatchReadingAtOwnPlace(evaluation, i);
            continue;
        }
        result.CharHitResult = GuessResult::Correct;
        result.PinyinHitResult = GuessResult::Correct;
        result.IsToneCorrect = true;
        result.Pinyin = evaluation.AnswerReading(i);
        evaluation.ConsumeCharacter(i);
        evaluation.ConsumeReading(i);
    }
}

// Readings walked last to first: one equal in letters and tone wins; among those equal in letters
// only, the first listed is what stays shown.
void PinyinHelper::MatchReadingAtOwnPlace(Evaluation& evaluation, std::size_t i) {
    auto& result = evaluation.Results()[i];
    const Pinyin* target = evaluation.answerPinyins[i];
    const auto& readings = *evaluation.guessChars[i].Pinyins;
    for (auto reading = readings.rbegin(); reading != readings.rend(); ++reading) {
        bool lettersEqual = false;
        bool toneEqual = false;
        (*reading)->CompareTo(target, lettersEqual, toneEqual);
        if (!lettersEqual) continue;
        result.Pinyin = *reading;
        result.PinyinHitResult = GuessResult::Correct;
        evaluation.ConsumeReading(i);
        result.IsToneCorrect = toneEqual;
        if (toneEqual) return;
    }
}

// Pass 2: the character elsewhere; it takes that place's reading unless a reading verdict was
// already given to this guess character or that place's reading went to a same-place match.
void PinyinHelper::MatchCharactersElsewhere(Evaluation& evaluation) {
    for (std::size_t i = 0; i < evaluation.Results().size(); ++i) {
        auto& result = evaluation.Results()[i];
        if (result.CharHitResult == GuessResult::Correct) continue;
        const auto j = evaluation.answerCharacters.find(result.Character);
        if (j == std::u16string::npos) continue;
        result.CharHitResult = GuessResult::Exist;
        evaluation.ConsumeCharacter(j);
        const bool readingTakenAtJ =
            j < evaluation.Results().size() && evaluation.Results()[j].PinyinHitResult == GuessResult::Correct;
        if (result.PinyinHitResult == GuessResult::Correct || readingTakenAtJ) continue;
        result.Pinyin = evaluation.AnswerReading(j);
        result.PinyinHitResult = GuessResult::Exist;
        result.IsToneCorrect = true;
        evaluation.ConsumeReading(j);
    }
}

// Passes 3 and 4: a reading of a still unmatched guess character against the answer's remaining
// readings, first in letters and tone, then in letters alone.
void PinyinHelper::MatchReadingsElsewhere(Evaluation& evaluation, bool toneMustMatch) {
    for (std::size_t i = 0; i < evaluation.Results().size(); ++i) {
        if (evaluation.guessChars[i].Pinyins->empty()) continue;
        if (evaluation.Results()[i].PinyinHitResult != GuessResult::Wrong) continue;
        TakeReadingElsewhere(evaluation, i, toneMustMatch);
    }
}

void PinyinHelper::TakeReadingElsewhere(Evaluation& evaluation, std::size_t i, bool toneMustMatch) {
    for (std::size_t j = 0; j < evaluation.answerPinyins.size(); ++j) {
        for (const auto& reading : *evaluation.guessChars[i].Pinyins) {
            bool lettersEqual = false;
            bool toneEqual = false;
            reading->CompareTo(evaluation.answerPinyins[j], lettersEqual, toneEqual);
            if (!lettersEqual || (toneMustMatch && !toneEqual)) continue;
            auto& result = evaluation.Results()[i];
            result.Pinyin = reading;
            result.PinyinHitResult = GuessResult::Exist;
            result.IsToneCorrect = toneEqual;
            evaluation.ConsumeReading(j);
            return;
        }
    }
}

}  // namespace game
