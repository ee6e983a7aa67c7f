/*
 * Gathers the game's own words with their readings, merges them into the phrase table and tests
 * the result on a real composer. The calls build on each other: Of makes the word list, Merge
 * writes it into the table, and Untypable takes the merged table with the same list. A word whose
 * reading cannot be worked out is left out by Of, so the later two do not see it.
 */
#include "GameWordPhrases.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "ContentSet.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/pinyin/PinyinReading.h"
#include "engine/text/Utf.h"
#include "game/UI/Panels/GuidePanel.h"

namespace {

// "lü4", "Hao", "ma5" -> "lv4", "hao5", "ma5": the table's form.
std::string TableReading(const std::string& written) {
    const engine::PinyinReading reading = engine::PinyinReading::Parse(engine::Utf8ToUtf16(written));
    std::u16string letters = reading.letters;
    // Any ü becomes v, which keeps the reading to single-byte letters: Syllables splits it byte by
    // byte and OffersWhole types each byte as a key.
    std::replace(letters.begin(), letters.end(), u'\u00FC', u'v');
    return engine::Utf16ToUtf8(letters) + std::to_string(reading.tone);
}

// The level's reading of each character, or the dictionary's first where the level gives none.
std::string ReadingOf(const std::u16string& text, const std::vector<std::string>& given, const ReadingDictionary& dictionary) {
    std::string reading;
    // Readings are matched to characters by UTF-16 index. A short list or an empty entry falls
    // through to the dictionary, and one character with no reading at all voids the whole word.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i < given.size() && !given[i].empty()) reading += TableReading(given[i]);
        else if (const auto& readings = dictionary.ReadingsOf(text[i]); !readings.empty()) reading += TableReading(readings.front());
        else return "";
    }
    return reading;
}

// Syllable letters of a reading, without the tone digits.
std::vector<std::string> Syllables(const std::string& reading) {
    std::vector<std::string> syllables(1);
    for (const char c : reading) {
        // A tone digit closes a syllable and opens the next, so "hao3jiu3" gives "hao", "jiu" and
        // an empty tail, which is dropped after the loop.
        if (c >= '1' && c <= '5') syllables.emplace_back();
        else syllables.back() += c;
    }
    syllables.pop_back();
    return syllables;
}

// The composer is taken by value, so the keys typed here do not carry over to the next word.
bool OffersWhole(engine::PinyinComposer composer, const std::string& keys, const std::string& word) {
    for (const char k : keys)
        if (!composer.AddKey(k)) return false;
    const auto& all = composer.Candidates();
    // The text alone is not enough: the candidate must also use up all the keys, or part of the
    // input would be left over.
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.text == word && c.keys == keys.size(); });
}

bool AllHanzi(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'\u4E00' && c <= u'\u9FFF'; });
}

}  // namespace

// Answers of hanzi only: one with a space or a letter in it is no word of the table.
std::vector<GameWordPhrases::Word> GameWordPhrases::Of(const ContentSet& content) {
    std::vector<Word> words;
    for (const LevelSource& level : content.levels) {
        const std::u16string answer = engine::Utf8ToUtf16(level.answer);
        if (!AllHanzi(answer)) continue;
        const std::string reading = ReadingOf(answer, level.readings, content.dictionary);
        if (!reading.empty()) words.push_back({level.answer, reading, level.source.path});
    }
    for (const char16_t* guess : game::GuidePanel::guideWords) {
        const std::u16string text(guess);
        const std::string reading = ReadingOf(text, {}, content.dictionary);
        if (!reading.empty()) words.push_back({engine::Utf16ToUtf8(text), reading, "the tutorial"});
    }
    return words;
}

std::string GameWordPhrases::Merge(std::string_view table, const std::vector<Word>& words) {
    // The keys are views into the texts of words, which must stay unchanged while this map is in
    // use.
    std::unordered_map<std::string_view, unsigned> weights;
    for (const Word& word : words) weights.emplace(word.text, MinimumWeight);
    std::string merged;
    merged.reserve(table.size() + words.size() * 32);
    while (!table.empty()) {
        const std::size_t nl = table.find('\n');
        // The line keeps its newline, so removing its length from the table moves to the start of
        // the next one and the loop ends after the last.
        const std::string_view line = table.substr(0, nl == std::string_view::npos ? table.size() : nl + 1);
        table.remove_prefix(line.size());
        const std::size_t tab = line.find('\t');
        const auto found = tab == std::string_view::npos ? weights.end() : weights.find(line.substr(0, tab));
        if (found == weights.end()) {
            merged += line;
            // A last line without a newline gets one, or the first game word would be joined to
            // it.
            if (line.back() != '\n') merged += '\n';
            continue;
        }
        const std::string_view weightText = line.substr(line.rfind('\t') + 1);
        unsigned weight = 0;
        // Parsing stops at the newline. Text that is no number leaves the weight at 0, so the
        // minimum holds.
        std::from_chars(weightText.data(), weightText.data() + weightText.size(), weight);
        // The table's line is not copied, only its weight counts: 300 gives 20000, 50000 stays
        // 50000, and of several lines the largest wins.
        found->second = std::max(found->second, weight);
    }
    for (const Word& word : words) {
        const auto found = weights.find(word.text);
        if (found == weights.end()) continue;  // a word given twice keeps its first reading
        merged += word.text + '\t' + word.reading + '\t' + std::to_string(found->second) + '\n';
        weights.erase(found);
    }
    return merged;
}

std::vector<std::string> GameWordPhrases::Untypable(const std::string& table, const std::string& dictionaryText,
                                                    const std::vector<Word>& words) {
    const auto dictionary =
        engine::PinyinCandidates::From(engine::PinyinDictionary::Parse(engine::Utf8ToUtf16(dictionaryText)), "pinyin.txt");
    const auto phrases = engine::PhraseTable::Parse(table, "phrases.txt");
    // The composer is given a pointer to phrases, so the table is declared first and outlives it.
    const engine::PinyinComposer composer(dictionary, 6, &phrases);
    std::vector<std::string> problems;
    for (const Word& word : words) {
        // "hao3jiu3bu4jian4" is typed once as "haojiubujian" and once as "hjbj"; a word can fail
        // both ways and then gives two messages.
        std::string full, initials;
        for (const std::string& syllable : Syllables(word.reading)) {
            full += syllable;
            initials += syllable.front();
        }
        for (const auto& [how, keys] : {std::pair{"in full pinyin", full}, std::pair{"by its initials", initials}})
            if (!OffersWhole(composer, keys, word.text))
                problems.push_back(word.source + ": " + word.text + " is not offered whole when typed " + how + " (" + keys + ")");
    }
    return problems;
}
