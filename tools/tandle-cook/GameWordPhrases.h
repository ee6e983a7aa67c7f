#pragma once
// GameWordPhrases: the game's own words (every level answer, with the level's readings, and the
// tutorial's guesses) put into the pinyin keyboard's phrase table as it is cooked, so each can be typed
// as one candidate however rare it is in the word list; and the check that each really can be, in full
// pinyin and by its initials.
#include <string>
#include <string_view>
#include <vector>

struct ContentSet;

class GameWordPhrases {
public:
    struct Word {
        std::string text;
        std::string reading;  // run together, a tone digit after each syllable: "hao3jiu3bu4jian4"
        std::string source;   // where it comes from, for errors
    };

    // Every weight a game word gets at least: that of a common word, so it comes before the rare
    // words and chains of words that read the same.
    static constexpr unsigned MinimumWeight = 20000;

    static std::vector<Word> Of(const ContentSet& content);
    // The table with a line for each word; other lines of the same word (another reading) go, and the
    // word keeps the weight it had when that was more.
    static std::string Merge(std::string_view table, const std::vector<Word>& words);
    // One message for each word the keyboard does not offer whole when typed in full or by initials.
    static std::vector<std::string> Untypable(const std::string& table, const std::string& dictionaryText,
                                              const std::vector<Word>& words);
};
