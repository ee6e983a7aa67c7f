/*
 * Finds a character's level by binary search in two tables, which must stay sorted by code.
 */
#include "engine/pinyin/Gb2312.h"

#include <algorithm>
#include <string>

#include "engine/text/Utf.h"

namespace engine {
namespace {

#include "engine/pinyin/Gb2312Levels.inc"

// Larger codes are refused before the cast, which would cut 0x14E00 down to 0x4E00 and match a
// different character.
bool Holds(std::u16string_view sorted, char32_t code) {
    return code <= 0xFFFF && std::binary_search(sorted.begin(), sorted.end(), static_cast<char16_t>(code));
}

}  // namespace

int Gb2312::Level(std::string_view utf8Character) {
    const std::u32string codes = Utf8ToUtf32(utf8Character);
    if (codes.size() != 1) return 3;
    if (Holds(Level1Hanzi, codes[0])) return 1;
    if (Holds(Level2Hanzi, codes[0])) return 2;
    return 3;
}

}  // namespace engine
