#include "game/Utils/WordReading.h"

#include <string>

#include "engine/pinyin/PhraseTable.h"
#include "engine/text/Utf.h"

namespace game {

namespace {

// The table spells ü as v.
engine::PhraseTable::Pattern PatternOf(const Pinyin& reading) {
    std::u16string letters = reading.Letters();
    for (char16_t& letter : letters)
        if (letter == u'\u00FC') letter = u'v';
    return {engine::Utf16ToUtf8(letters), true, reading.ToneValue()};
}

// The number of combinations of the characters' readings, capped just above `cap`.
std::size_t Combinations(std::span<const WordReading::Readings* const> readings, std::size_t cap) {
    std::size_t count = 1;
    for (const WordReading::Readings* options : readings) {
        count *= options->size();
        if (count == 0 || count > cap) return count;
    }
    return count;
}

}  // namespace

std::optional<WordReading::Readings> WordReading::Of(std::u16string_view word, std::span<const Readings* const> readings) {
    if (word.size() < 2 || word.size() > engine::PhraseTable::LongestWord || readings.size() != word.size()) return std::nullopt;
    const std::size_t tries = Combinations(readings, MaxTries);
    if (tries == 0 || tries > MaxTries) return std::nullopt;
    const engine::PhraseTable& table = engine::PhraseTable::Shared();
    const std::string text = engine::Utf16ToUtf8(word);
    Readings chosen;
    std::vector<engine::PhraseTable::Pattern> patterns;
    std::vector<engine::PhraseTable::Found> found;
    chosen.reserve(readings.size());
    patterns.reserve(readings.size());
    for (std::size_t n = 0; n < tries; ++n) {
        chosen.clear();
        patterns.clear();
        found.clear();
        for (std::size_t i = 0, rest = n; i < readings.size(); rest /= readings[i]->size(), ++i) {
            chosen.push_back((*readings[i])[rest % readings[i]->size()]);
            patterns.push_back(PatternOf(*chosen.back()));
        }
        table.Match(patterns, MaxTries, found);
        for (const auto& phrase : found)
            if (phrase.text == text) return chosen;
    }
    return std::nullopt;
}

}  // namespace game
