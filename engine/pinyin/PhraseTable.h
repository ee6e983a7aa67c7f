#pragma once
// PhraseTable: the words of the pinyin keyboard with their readings and weights, read from the phrase
// table text (one word a line, tab separated: "好久不见	hao3jiu3bu4jian4	3", ü written v), and the
// weight of each character for each of its readings (lines of one character). A word is found by
// the syllables typed for it, each given whole ("hao"), or only by its first letters ("h", "zh"),
// with or without a tone.
#include <bitset>
#include <functional>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class PhraseTable {
public:
    struct Pattern {
        std::string letters;    // lower case, ü as v
        bool complete = true;   // false: the first letters of a syllable
        int tone = 0;           // 0: any
    };
    struct Found {
        std::string_view text;
        std::uint32_t weight;
    };

    // Malformed lines are skipped; one warning names the source, how many, and the first line number.
    static PhraseTable Parse(std::string_view text, std::string_view sourceName);
    // The table of the on-screen keyboard: the built-in text resource named by SetSharedSource, read
    // once per resource folder; empty (with a warning) when it is missing.
    static const PhraseTable& Shared();
    static void SetSharedSource(std::string resourcePath);

    // Words of exactly patterns.size() syllables that match them in order, heaviest first, at most
    // `limit` of them; appended to `out`.
    void Match(std::span<const Pattern> patterns, std::size_t limit, std::vector<Found>& out) const;
    // The character has a line: it is used in Chinese (its weight may still be 0).
    bool HasCharacter(std::string_view utf8) const { return characters_.contains(std::string(utf8)); }
    std::size_t WordCount() const { return entries_.size(); }
    std::size_t MemoryBytes() const;

    static constexpr std::size_t LongestWord = 8;   // syllables

private:
    static constexpr std::size_t MaxSyllables = 512;
    using SyllableSet = std::bitset<MaxSyllables>;
    struct Entry {
        std::uint32_t text;      // offset into text_
        std::uint32_t reading;   // offset into readings_
        std::uint32_t weight;
        std::uint8_t textBytes;
        std::uint8_t syllables;
    };
    bool AddLine(std::string_view line);
    int SyllableId(std::string_view letters);   // -1 when there are too many
    SyllableSet Allowed(const Pattern& pattern) const;
    static std::size_t Bucket(char firstLetter, std::size_t syllables) {
        return static_cast<std::size_t>(firstLetter - 'a') * (LongestWord + 1) + syllables;
    }

    std::string text_;                             // every word, one after another
    std::vector<std::uint16_t> readings_;          // syllable id * 8 + tone, per character
    std::vector<Entry> entries_;
    std::vector<std::vector<std::uint32_t>> buckets_;   // by first letter and length, heaviest first
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>> syllableIds_;
    std::vector<std::string> syllables_;           // by id
    std::unordered_set<std::string> characters_;   // those with a line of their own
};

}  // namespace engine
