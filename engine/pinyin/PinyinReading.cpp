/*
 * Splits a written syllable into lower-case letters and a tone number. Parse takes any input,
 * while IsWellFormed is the strict test and changes nothing.
 */
#include "engine/pinyin/PinyinReading.h"

#include <algorithm>

namespace engine {
namespace {

bool IsToneDigit(char16_t c) { return c >= u'1' && c <= u'5'; }

char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
    // Latin-1 capitals lie 0x20 below their small letters (Ü U+00DC to ü U+00FC); U+00D7 in that
    // range is the multiplication sign.
    if (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7') return static_cast<char16_t>(c + 0x20);
    return c;
}

}  // namespace

PinyinReading PinyinReading::Parse(std::u16string_view written) {
    PinyinReading reading;
    if (!written.empty() && IsToneDigit(written.back())) {
        reading.tone = written.back() - u'0';
        written.remove_suffix(1);
    }
    reading.letters.reserve(written.size());
    for (char16_t c : written) reading.letters.push_back(ToLower(c));
    return reading;
}

bool PinyinReading::IsWellFormed(std::u16string_view written) {
    if (written.size() < 2 || !IsToneDigit(written.back())) return false;
    const std::u16string_view letters = written.substr(0, written.size() - 1);
    const bool lettersOnly = std::all_of(letters.begin(), letters.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || c == u'\u00FC';
    });
    // v counts as a vowel here, so "lv4" passes and "hm5" does not.
    return lettersOnly && letters.find_first_of(u"aeiouv\u00FC") != std::u16string_view::npos;
}

}  // namespace engine
