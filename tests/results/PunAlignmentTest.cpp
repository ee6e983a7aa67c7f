// The reference word laid against the answer where their syllables agree most, and the lines shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Utils/PunAlignment.h"

namespace {

using game::PunAlignment;
using Likeness = PunAlignment::Likeness;

// Keeps one entry per character, in order, so indexes match the word's. An empty string becomes a
// null reading, standing for a character without a known pronunciation.
PunAlignment::Readings Readings(const std::vector<std::u16string>& written) {
    PunAlignment::Readings readings;
    for (const auto& w : written) readings.push_back(w.empty() ? nullptr : std::make_shared<const game::Pinyin>(w));
    return readings;
}

}  // namespace

// In the third case mo2 shares its letters with both the first and the second mo4, so two
// placements score alike and the earlier one is expected. In the last, the null reading matches
// nothing, yet its character is still placed.
TEST(PunAlignment, LaysTheReferenceWordWhereMostSyllablesAgree) {
    struct Case {
        std::string name;
        std::u16string answer;
        std::vector<std::u16string> answerReadings;
        std::u16string ref;
        std::vector<std::u16string> refReadings;
        std::u16string refAt;  // the reference character at each answer position, ' ' for none
        std::vector<Likeness> likeness;
    };
    const std::vector<Case> cases{
        {"at the start", u"好久不见", {u"hao3", u"jiu3", u"bu4", u"jian4"}, u"好酒", {u"hao3", u"jiu3"}, u"好酒  ", {Likeness::Same, Likeness::Same, Likeness::None, Likeness::None}},
        {"further in, another tone", u"一路顺风", {u"yi2", u"lu4", u"shun4", u"feng1"}, u"顺丰", {u"shun4", u"feng1"}, u"  顺丰", {Likeness::None, Likeness::None, Likeness::Same, Likeness::Same}},
        {"same letters only", u"默默无闻", {u"mo4", u"mo4", u"wu2", u"wen2"}, u"蘑菇", {u"mo2", u"gu1"}, u"蘑菇  ", {Likeness::Letters, Likeness::None, Likeness::None, Likeness::None}},
        {"a character the dictionary lacks", u"好久", {u"hao3", u"jiu3"}, u"㐀酒", {u"", u"jiu3"}, u"㐀酒", {Likeness::None, Likeness::Same}},
    };
    for (const Case& c : cases) {
        const auto positions = PunAlignment::Align(c.answer, Readings(c.answerReadings), c.ref, Readings(c.refReadings));
        // Must stop the test on a mismatch, since the loop indexes refAt and likeness by this
        // size. Each character used here is a single UTF-16 unit, so size() counts characters.
        ASSERT_EQ(positions.size(), c.answer.size()) << c.name;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // A position the reference word does not cover holds 0, which the table writes as a
            // space.
            EXPECT_EQ(positions[i].refCharacter, c.refAt[i] == u' ' ? 0 : c.refAt[i]) << c.name << " at " << i;
            EXPECT_EQ(positions[i].likeness, c.likeness[i]) << c.name << " at " << i;
        }
    }
}

// hao3 against hao3 gives the equals sign; jiu3 against jiu4 differs only in tone and gives the
// approximate one. Uncovered positions show the answer alone, uncoloured, and no newline follows
// the last line.
TEST(PunAlignment, LinesMarkAndColourTheSharedSyllables) {
    const auto positions = PunAlignment::Align(u"好久不见", Readings({u"hao3", u"jiu3", u"bu4", u"jian4"}), u"好旧", Readings({u"hao3", u"jiu4"}));
    EXPECT_EQ(PunAlignment::Lines(positions, "#338045"),
              "<color=#338045>好 hǎo</color>  ＝  <color=#338045>好 hǎo</color>\n"
              "<color=#338045>久 jiǔ</color>  ≈  <color=#338045>旧 jiù</color>\n"
              "不 bù\n"
              "见 jiàn");
    // v is written as ü before the tone mark goes on, and tone 5 leaves the syllable unmarked.
    EXPECT_EQ(game::Pinyin(u"lv4").Marked(), u"lǜ");
    EXPECT_EQ(game::Pinyin(u"le5").Marked(), u"le");
}
