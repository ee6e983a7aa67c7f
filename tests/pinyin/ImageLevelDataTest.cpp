/*
 * Checks how a level record is built from a configuration row: spaces leave the texts, and each
 * answer character is paired with a reading. The row's reading at the same position comes first,
 * the dictionary fills what is missing, and a character with neither makes the constructor throw.
 * A test that relies on the dictionary must therefore load it before building the level. The
 * remaining tests cover display texts and the addresses derived from the level number.
 */
#include "game/DataTypes/ImageLevelData.h"

#include <stdexcept>

#include "game/AssetAddresses/ContentLabels.h"
#include "DictionaryFixture.h"

namespace game {

namespace {
// The fixed texts contain spaces at the ends or in the middle, so any row built here also
// exercises their removal.
cfg::ImageLevel Row(int id, std::string answer, std::vector<std::string> readings) {
    cfg::ImageLevel row;
    row.Id = id;
    row.Answer = std::move(answer);
    row.RefWord = "好 酒";
    row.Explanation = "好酒 不见了";
    row.Pinyin = std::move(readings);
    row.Type = " 成语 ";
    row.Author = "小 明";
    return row;
}

// Dereferences the reading of every pair, so it relies on the constructor having rejected
// characters without one.
std::vector<std::string> WrittenReadings(const ImageLevelData& level) {
    std::vector<std::string> written;
    for (const auto& pair : level.AnswerWithPinyin()) written.push_back(Written(*pair.Pinyin));
    return written;
}

class ImageLevelDataTest : public DictionaryFixture {};

TEST_F(ImageLevelDataTest, RemovesSpacesAndPairsEveryAnswerCharacterWithItsReading) {
    LoadDictionary(FixtureRoot("examples"));
    // Readings count characters after the space is gone: 不 is at index 3 of the raw text but takes
    // the reading at index 2, bu4.
    const ImageLevelData level(Row(3, "好久 不见", {"hao3", "jiu3", "bu4", "jian4"}));
    EXPECT_EQ(level.Answer(), u"好久不见");
    EXPECT_EQ(level.AnswerLength(), 4);
    EXPECT_EQ(level.RefWord(), u"好酒");
    EXPECT_EQ(level.Explanation(), u"好酒不见了");
    EXPECT_EQ(level.Type(), u"成语");
    EXPECT_EQ(level.Author(), u"小明");
    EXPECT_EQ(WrittenReadings(level), (std::vector<std::string>{"hao3", "jiu3", "bu4", "jian4"}));
    const auto pairs = level.AnswerWithPinyin();
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[3].Character, u'见');
    EXPECT_EQ(pairs[3].Pinyin, level.Pinyins()[3]);
}

TEST_F(ImageLevelDataTest, MissingReadingsComeFromTheDictionaryAndExtraOnesAreIgnored) {
    LoadDictionary(FixtureRoot("examples"));
    // The row's hao4 wins although the dictionary alone gives hao3 for 好, as the next check shows.
    // Positions 2 and 3 have no reading in the row and are looked up.
    EXPECT_EQ(WrittenReadings(ImageLevelData(Row(1, "好久不见", {"hao4", "jiu3"}))),
              (std::vector<std::string>{"hao4", "jiu3", "bu4", "jian4"}));
    EXPECT_EQ(WrittenReadings(ImageLevelData(Row(1, "好久", {}))), (std::vector<std::string>{"hao3", "jiu3"}));
    EXPECT_EQ(WrittenReadings(ImageLevelData(Row(1, "好久", {"hao3", "jiu3", "bu4"}))),
              (std::vector<std::string>{"hao3", "jiu3"}));
}

TEST_F(ImageLevelDataTest, ReadingsFromTheRowAreNotStrippedOfSpaces) {
    LoadDictionary(FixtureRoot("examples"));
    const ImageLevelData level(Row(1, "好", {"hao 3"}));
    // The last character, 3, becomes the tone and the rest stays as written, space included.
    EXPECT_EQ(level.Pinyins()[0]->Letters(), u"hao ");
}

TEST_F(ImageLevelDataTest, AnswerCharacterWithoutAnyReadingFailsTheRecord) {
    LoadDictionary(FixtureRoot("examples"));
    // The example dictionary has no entry for 龘, so position 1 stays without a reading; da2 in the
    // row below makes the lookup unnecessary.
    EXPECT_THROW(ImageLevelData(Row(9, "好龘", {"hao3"})), std::invalid_argument);
    EXPECT_NO_THROW(ImageLevelData(Row(9, "好龘", {"hao3", "da2"})));
}

TEST_F(ImageLevelDataTest, WithoutALoadedDictionaryOnlyFullRowReadingsBuild) {
    EXPECT_THROW(ImageLevelData(Row(9, "好久", {"hao3"})), std::invalid_argument);
    EXPECT_NO_THROW(ImageLevelData(Row(9, "好久", {"hao3", "jiu3"})));
}

TEST_F(ImageLevelDataTest, DisplayTextsAndAddresses) {
    LoadDictionary(FixtureRoot("examples"));
    const ImageLevelData level(Row(7, "好久不见", {}));
    EXPECT_EQ(level.IdText(), u"ID  7");
    EXPECT_EQ(level.AuthorText(), u"作者：小明");
    EXPECT_EQ(level.RefWordText(), u"这是好酒");
    // One blank for each character of the answer, four here.
    EXPECT_EQ(level.PuzzleWordText(), u"这是 __ __ __ __");
    EXPECT_EQ(level.ImageAddressLabel(), "img_level_00007");
    EXPECT_EQ(level.RefImageAddressName(), "img_level_00007_ref");
    EXPECT_EQ(level.PuzzleImageAddressName(), "img_level_00007_puzzle");

    auto anonymous = Row(7, "好", {});
    anonymous.Author = " ";
    EXPECT_EQ(ImageLevelData(anonymous).AuthorText(), u"");
}

TEST(ContentLabels, WritesTheLevelNumberWithAtLeastFiveDigits) {
    EXPECT_EQ(ContentLabels::ImageLevelPrefix, "img_level_");
    EXPECT_EQ(ContentLabels::GetImageLevelLabel(42), "img_level_00042");
    EXPECT_EQ(ContentLabels::GetImageLevelLabel(123456), "img_level_123456");
    // The padding counts digits and not the sign, so -1 becomes a minus followed by five digits.
    EXPECT_EQ(ContentLabels::GetImageLevelLabel(-1), "img_level_-00001");
    EXPECT_EQ(ContentLabels::GetImageLevelName(42, "ref"), "img_level_00042_ref");
    EXPECT_EQ(ContentLabels::GetImageLevelName(42, ""), "img_level_00042");
    EXPECT_EQ(ContentLabels::GetImageLevelRefName(0), "img_level_00000_ref");
    EXPECT_EQ(ContentLabels::GetImageLevelPuzzleName(99999), "img_level_99999_puzzle");
}
}  // namespace

}  // namespace game
