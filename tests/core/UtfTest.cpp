/*
 * Text is converted between UTF-8, UTF-16 and UTF-32, with a round trip for valid text and U+FFFD
 * in place of malformed input.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf.h"

namespace {

TEST(UtfTest, ConvertsBothWaysAndCountsUtf16Units) {
    const std::string text = "好久不见 lǜ ı 😀";
    const std::u16string units = engine::Utf8ToUtf16(text);
    EXPECT_EQ(units.substr(0, 4), u"好久不见");
    // The sum is 12 units for 11 characters.
    EXPECT_EQ(units.size(), 4u + 1 + 2 + 1 + 1 + 1 + 2) << "the emoji takes a surrogate pair";
    EXPECT_EQ(engine::Utf16ToUtf8(units), text);
}

TEST(UtfTest, MalformedInputBecomesReplacementCharacters) {
    // The number of replacements matters too: two for the truncated pair of bytes, one for the
    // three-byte surrogate.
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"\xE5\xA5", U"\uFFFD\uFFFD"},  // truncated sequence
        {"\xC0\xAF", U"\uFFFD"},        // overlong
        {"\xED\xA0\x80", U"\uFFFD"},    // encoded surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},  // invalid lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Utf8ToUtf32(c.bytes), c.decoded);
    // The expected bytes are U+FFFD in UTF-8.
    EXPECT_EQ(engine::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "lone surrogate";
}

}  // namespace
