#pragma once
// ReadingDictionary: the default reading of each character of the shipped pinyin dictionary
// (lines "字=reading,reading"; the first line of a character and its first reading count), which the
// game falls back on for answer characters the level gives no reading for.
#include <string>
#include <string_view>
#include <unordered_map>

class ReadingDictionary {
public:
    static ReadingDictionary Parse(std::string_view text);
    bool HasReading(char16_t character) const { return defaults_.count(character) != 0; }
    std::size_t Size() const { return defaults_.size(); }

private:
    std::unordered_map<char16_t, std::u16string> defaults_;
};
