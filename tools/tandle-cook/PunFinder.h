#pragma once
// PunFinder: proposes puns for authors. An expression (a word of the phrase table, with its readings
// and weight) is matched against the Chinese names of the emoji (EmojiNames) that are short words of
// Chinese characters: a run of a name's syllables that sounds like a run of the expression's, on at
// least one other character, makes a proposal (蚂蚁 for 不好意思: 蚁 yi3 for 意 yi4). Same letters and
// tones rank above same letters in another tone, those above the near sounds of
// ContentReview::SoundsAlike; then longer runs, an emoji's own name (蚂蚁) before its keywords, and
// words the phrase table knows well. One proposal per emoji and per name. The author chooses and draws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "EmojiNames.h"
#include "ReadingDictionary.h"

class PunFinder {
public:
    enum class Match { Near = 0,
                       OtherTone = 1,
                       Exact = 2 };
    struct Word {
        std::u16string text;
        std::vector<std::string> readings;  // one per character
        std::uint32_t weight = 0;
    };
    struct Proposal {
        std::string emoji;
        const Word* name;
        bool primary;              // the emoji's own name, not one of its keywords
        std::size_t nameAt;        // first matched character of the name
        std::size_t expressionAt;  // first matched character of the expression
        std::size_t length;        // matched characters
        Match match;
        std::vector<std::pair<char16_t, char16_t>> puns;  // name character -> expression character, where they differ
    };

    // `phrases`: the text of phrases/phrases.txt (word, readings run together, weight).
    PunFinder(std::string_view phrases, const ReadingDictionary& dictionary, const EmojiNames& emojiNames);

    // The expression as the phrase table reads it, else by the dictionary's first readings; nothing
    // when a character has no reading.
    std::optional<Word> Lookup(const std::string& text) const;
    // Proposals for one expression, best first.
    std::vector<Proposal> Propose(const Word& expression) const;
    // The phrase table's words of `length` characters, heaviest first.
    std::vector<Word> Expressions(std::size_t length) const;

    static const char* Describe(Match match);

private:
    std::optional<Word> Read(std::u16string text) const;

    const ReadingDictionary& dictionary_;
    std::unordered_map<std::u16string, Word> phrases_;
    struct Name {
        std::string emoji;
        Word word;
        bool primary;
    };
    std::vector<Name> names_;
};
