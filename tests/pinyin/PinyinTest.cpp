/*
 * Checks a single reading with no dictionary or engine running: how text splits into letters and
 * tone, how the two are displayed, and how two readings compare. Construction accepts every input
 * tried here, even an empty one or one without a vowel. Errors come later, from the methods that
 * need the place of the tone mark.
 */
#include "game/DataTypes/Pinyin.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Utf.h"

namespace game {

namespace {
std::string Utf8(const std::u16string& text) { return engine::Utf16ToUtf8(text); }

struct ParseCase {
    std::u16string input;
    std::u16string letters;
    int tone;
};

TEST(PinyinParse, SplitsLettersAndTrailingToneDigit) {
    // Only a final digit from 1 to 5 is a tone. In "hao0" and "hao6" the digit stays among the
    // letters and the tone falls back to 5, the neutral one. Capitals become small, Ü included,
    // but spaces are kept.
    const ParseCase cases[] = {
        {u"hao3", u"hao", 3},
        {u"HAO3", u"hao", 3},
        {u"ma", u"ma", 5},
        {u"ma5", u"ma", 5},
        {u"lv4", u"lv", 4},
        {u"3", u"", 3},
        {u"hao0", u"hao0", 5},
        {u"hao6", u"hao6", 5},
        {u"", u"", 5},
        {u"L\u00DC3", u"l\u00FC", 3},
        {u" hao3", u" hao", 3},
    };
    for (const auto& c : cases) {
        const Pinyin reading(c.input);
        EXPECT_EQ(reading.Letters(), c.letters) << Utf8(c.input);
        EXPECT_EQ(reading.ToneValue(), c.tone) << Utf8(c.input);
    }
}

struct DisplayCase {
    std::u16string input;
    int toneIndex;
    std::string value;
    std::string tone;
    bool hasToneOffset;
};

TEST(PinyinDisplay, PlacesTheToneMarkAndShowsDisplayLetters) {
    // The index counts letters from 0: "xiu1" marks the u at 2, "lou2" the o at 1. An i under the
    // mark loses its dot ("gui4"), but keeps it when the mark is elsewhere ("jian4"). The offset
    // is set only when ü itself carries a mark, so "lv3" has it and "lve4", marked on the e, does
    // not. A neutral tone has an index but no mark, and empty text gives -1.
    const DisplayCase cases[] = {
        {u"hao3", 1, "hao", "\u02C7", false},
        {u"xie4", 2, "xie", "\u02CB", false},
        {u"lou2", 1, "lou", "\u02CA", false},
        {u"xiu1", 2, "xiu", "\u02C9", false},
        {u"gui4", 2, "gu\u0131", "\u02CB", false},
        {u"ni3", 1, "n\u0131", "\u02C7", false},
        {u"jiong3", 2, "jiong", "\u02C7", false},
        {u"jian4", 2, "jian", "\u02CB", false},
        {u"lv3", 1, "l\u00FC", "\u02C7", true},
        {u"lve4", 2, "l\u00FCe", "\u02CB", false},
        {u"l\u00FC3", 1, "l\u00FC", "\u02C7", true},
        {u"er2", 0, "er", "\u02CA", false},
        {u"ma", 1, "ma", "", false},
        {u"ma5", 1, "ma", "", false},
        {u"", -1, "", "", false},
    };
    for (const auto& c : cases) {
        const Pinyin reading(c.input);
        EXPECT_EQ(reading.ToneIndex(), c.toneIndex) << Utf8(c.input);
        EXPECT_EQ(Utf8(reading.Value()), c.value) << Utf8(c.input);
        EXPECT_EQ(Utf8(reading.Tone()), c.tone) << Utf8(c.input);
        EXPECT_EQ(reading.HasToneOffset(), c.hasToneOffset) << Utf8(c.input);
        EXPECT_EQ(Utf8(reading.ToString()), c.value + c.tone) << Utf8(c.input);
    }
}

TEST(PinyinDisplay, ReadingWithoutVowelFailsOnlyWhereTheMarkIsPlaced) {
    const Pinyin ng(u"ng2");
    try {
        (void)ng.ToneIndex();
        // Reached only if nothing was thrown; FAIL then leaves the test.
        FAIL() << "ToneIndex placed a mark on ng";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "ng has no vowel.");
    }
    EXPECT_THROW((void)ng.Value(), std::domain_error);
    EXPECT_THROW((void)ng.HasToneOffset(), std::domain_error);
    EXPECT_THROW((void)ng.ToString(), std::domain_error);
    // The tone comes from the digit and comparing needs no mark position, so these work without a
    // vowel.
    EXPECT_EQ(Utf8(ng.Tone()), "\u02CA");
    EXPECT_EQ(ng.ToneValue(), 2);
    bool letters = false, tone = false;
    ng.CompareTo(&ng, letters, tone);
    EXPECT_TRUE(letters);
    EXPECT_TRUE(tone);
}

struct CompareCase {
    std::u16string left;
    std::u16string right;
    bool letters;
    bool tone;
};

TEST(PinyinCompare, ComparesLettersAndToneSeparately) {
    // Letters compare as stored, so v and ü differ although both display as ü. If either side has
    // no letters, both results are false, even for "3" against "3".
    const CompareCase cases[] = {
        {u"hao3", u"hao3", true, true},
        {u"jiu3", u"hao3", false, true},
        {u"hao4", u"hao3", true, false},
        {u"lv3", u"l\u00FC3", false, true},
        {u"", u"hao3", false, false},
        {u"hao3", u"", false, false},
        {u"3", u"3", false, false},
        {u"3", u"hao3", false, false},
        {u"", u"", false, false},
    };
    for (const auto& c : cases) {
        const Pinyin right(c.right);
        // Both start as the opposite of what is expected, so a CompareTo that left one unset would
        // fail.
        bool letters = !c.letters, tone = !c.tone;
        Pinyin(c.left).CompareTo(&right, letters, tone);
        EXPECT_EQ(letters, c.letters) << Utf8(c.left) << " vs " << Utf8(c.right);
        EXPECT_EQ(tone, c.tone) << Utf8(c.left) << " vs " << Utf8(c.right);
    }
    bool letters = true, tone = true;
    Pinyin(u"hao3").CompareTo(nullptr, letters, tone);
    EXPECT_FALSE(letters);
    EXPECT_FALSE(tone);
}
}  // namespace

}  // namespace game
