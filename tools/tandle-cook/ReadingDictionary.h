#pragma once
// ReadingDictionary: the readings of each character of the shipped pinyin dictionary (lines
// "字=reading,reading"; the first line of a character counts, its first reading is the default), which
// the game falls back on for answer characters the level gives no reading for.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ReadingDictionary {
public:
    static ReadingDictionary Parse(std::string_view text);
    bool HasReading(char16_t character) const { return readings_.count(character) != 0; }
    // Every reading of the character in dictionary order ("hao3"); empty when it has none.
    const std::vector<std::string>& ReadingsOf(char16_t character) const;
    std::size_t Size() const { return readings_.size(); }

private:
    std::unordered_map<char16_t, std::vector<std::string>> readings_;
};
