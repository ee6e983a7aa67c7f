#pragma once
// PinyinReading: one syllable as the dictionary and the level sources write it ("hao3"): letters,
// then a tone digit 1..5 that may be left out (the neutral tone 5). The one reader of that form, for
// the game's readings, the on-screen keyboard and the content cooker.
#include <string>
#include <string_view>

namespace engine {

struct PinyinReading {
    std::u16string letters;  // lower case (ASCII and Latin-1, so Ü reads ü); nothing else is stripped
    int tone = 5;

    // A last character 1..5 is the tone; any other stays part of the letters ("hao0" -> hao0, 5).
    static PinyinReading Parse(std::u16string_view written);
    // Written in full: letters a..z, v or ü only, lower case, at least one vowel, then a tone digit 1..5.
    static bool IsWellFormed(std::u16string_view written);
};

}  // namespace engine
