#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/ui/PinyinCandidates.h"
#include "engine/ui/PinyinComposer.h"

using namespace engine;

namespace {

const std::string FixtureRoot = std::string(TANDLE_FIXTURE_DIR) + "/ui/Resources";

std::string FixtureText() {
    std::ifstream in(FixtureRoot + "/Pinyin/pinyin.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using Chars = std::vector<std::string>;

}  // namespace

TEST(PinyinCandidates, CommonCharactersComeFirstAndTonesNarrowTheList) {
    LogCapture capture;
    const auto dict = PinyinCandidates::Parse(FixtureText(), "fixture");
    // GB2312 level 1 in file order, then level 2, then characters outside GB2312.
    EXPECT_EQ(dict.For("hao"), (Chars{"好", "号", "毫", "豪", "耗", "郝", "浩", "嚎", "皓", "昊", "灏", "蒿", "薅", "恏"}));
    EXPECT_EQ(dict.For("hao", 2), (Chars{"号", "毫", "豪", "嚎"}));
    EXPECT_EQ(dict.For("lv"), (Chars{"绿", "吕"}));
    EXPECT_EQ(dict.For("lu"), (Chars{"绿"}));
    EXPECT_EQ(dict.For("shi"), (Chars{"世", "是", "什"}));   // 什 reads shen first
    EXPECT_EQ(dict.For("nv", 3), (Chars{"女"}));
    EXPECT_TRUE(dict.For("xyz").empty());
    EXPECT_TRUE(dict.For("hao", 1) == (Chars{"蒿", "薅"}));   // a second line for 好 is ignored
    EXPECT_EQ(dict.For("zheng"), (Chars{"丁"}));              // an empty reading between two is skipped
    EXPECT_EQ(dict.For("tai"), (Chars{"太"}));                // the first character before "=" counts
    // Two malformed lines: no '=', a reading without tone.
    const auto warnings = capture.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fixture"), std::string::npos);
    EXPECT_NE(warnings[0].find("2 malformed"), std::string::npos);
    EXPECT_NE(warnings[0].find("line 24"), std::string::npos);
}

TEST(PinyinCandidates, TheSharedDictionaryIsTheBuiltInResource) {
    BuiltinResources::SetRoot(FixtureRoot);
    EXPECT_EQ(PinyinCandidates::Shared().For("ni"), (Chars{"你"}));
    LogCapture capture;
    BuiltinResources::SetRoot(FixtureRoot + "/missing");
    EXPECT_EQ(PinyinCandidates::Shared().SyllableCount(), 0u);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    BuiltinResources::SetRoot(FixtureRoot);
}

TEST(PinyinComposer, BuildsASyllablePagesAndPicks) {
    const auto dict = PinyinCandidates::Parse(FixtureText(), "fixture");
    PinyinComposer composer(dict, 6);
    for (char c : std::string("HAO")) EXPECT_TRUE(composer.AddKey(c));
    EXPECT_EQ(composer.Letters(), "hao");
    EXPECT_EQ(composer.PageCandidates(), (Chars{"好", "号", "毫", "豪", "耗", "郝"}));
    EXPECT_FALSE(composer.HasPreviousPage());
    composer.NextPage();
    composer.NextPage();
    EXPECT_EQ(composer.PageCandidates(), (Chars{"薅", "恏"}));
    EXPECT_FALSE(composer.HasNextPage());
    composer.NextPage();
    EXPECT_EQ(composer.Page(), 2);
    EXPECT_EQ(composer.Pick(2), std::nullopt);
    EXPECT_EQ(composer.Pick(1), "恏");
    EXPECT_FALSE(composer.IsComposing());

    EXPECT_FALSE(composer.AddKey('3'));   // a tone needs letters first
    for (char c : std::string("lv3")) composer.AddKey(c);
    EXPECT_EQ(composer.Display(), "lü3");
    EXPECT_EQ(composer.PageCandidates(), (Chars{"吕"}));
    EXPECT_TRUE(composer.Backspace());   // the tone first
    EXPECT_EQ(composer.PageCandidates(), (Chars{"绿", "吕"}));
    EXPECT_FALSE(composer.AddKey(' '));
    for (char c : std::string("zzzzzzzz")) composer.AddKey(c);
    EXPECT_EQ(composer.Letters().size(), PinyinComposer::MaxLetters);
    while (composer.Backspace()) {}
    EXPECT_FALSE(composer.IsComposing());
}
