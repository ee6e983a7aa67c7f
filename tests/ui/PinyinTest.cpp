#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/text/Utf.h"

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

PinyinCandidates CandidatesOf(const std::string& text, std::string_view sourceName) {
    return PinyinCandidates::From(PinyinDictionary::Parse(Utf8ToUtf16(text)), sourceName);
}

}  // namespace

// The fixture lists characters most frequent first, as the shipped dictionary does.
TEST(PinyinCandidates, FrequentCharactersComeFirstAndOtherReadingsCountAsRarer) {
    const auto dict = CandidatesOf(FixtureText(), "fixture");
    // Dictionary order within a GB2312 level: 昊, 灏, 蒿, 薅 are level 2, 恏 lies outside GB2312.
    EXPECT_EQ(dict.For("hao"), (Chars{"好", "号", "毫", "豪", "耗", "郝", "浩", "嚎", "昊", "灏", "蒿", "薅", "恏"}));
    EXPECT_EQ(dict.For("le"), (Chars{"了", "乐", "勒"}));
    // A reading other than the first counts as 30 times further down: 了 (1st) still comes before 燎
    // (32nd), 说 (3rd) after 水 (33rd), and 说 before 乐 (27th) as the other readings of yue.
    EXPECT_EQ(dict.For("liao"), (Chars{"了", "燎"}));
    EXPECT_EQ(dict.For("shui"), (Chars{"水", "说"}));
    EXPECT_EQ(dict.For("yue"), (Chars{"月", "越", "约", "说", "乐"}));
    EXPECT_EQ(dict.For("shi"), (Chars{"是", "世", "什"}));
    EXPECT_EQ(dict.For("lu"), (Chars{"绿"}));
}

TEST(PinyinCandidates, TonesNarrowTheListAndOddLinesAreHandled) {
    LogCapture capture;
    const auto dict = CandidatesOf(FixtureText(), "fixture");
    EXPECT_EQ(dict.For("hao", 2), (Chars{"号", "毫", "豪", "嚎"}));
    EXPECT_EQ(dict.For("lv"), (Chars{"绿", "吕"}));
    EXPECT_EQ(dict.For("nv", 3), (Chars{"女"}));
    EXPECT_TRUE(dict.For("xyz").empty());
    EXPECT_TRUE(dict.For("hao", 1) == (Chars{"蒿", "薅"}));  // a second line for 好 is ignored
    EXPECT_EQ(dict.For("zheng"), (Chars{"丁"}));             // an empty reading between two is skipped
    EXPECT_EQ(dict.For("tai"), (Chars{"太"}));               // the first character before "=" counts
    // A line without "=" is no entry, as for the game; a reading without a tone ("大=da") is left out
    // with a warning.
    EXPECT_TRUE(dict.For("da").empty());
    const auto warnings = capture.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fixture"), std::string::npos);
    EXPECT_NE(warnings[0].find("1 reading"), std::string::npos);
    EXPECT_NE(warnings[0].find("大"), std::string::npos);
}

TEST(PinyinCandidates, TheShippedDictionaryOffersTheMostCommonCharactersFirst) {
    std::ifstream in(std::string(TANDLE_SOURCE_DIR) + "/content/dictionary/pinyin.txt");
    std::stringstream text;
    text << in.rdbuf();
    LogCapture capture;
    const auto dict = CandidatesOf(text.str(), "pinyin.txt");
    EXPECT_TRUE(capture.Texts(LogLevel::Warning).empty());
    struct Case {
        std::string letters, character;
        std::size_t within;  // offered among the first this many
    };
    for (const Case& c : std::vector<Case>{{"hao", "好", 1}, {"shi", "是", 1}, {"de", "的", 1}, {"ni", "你", 1}, {"wo", "我", 1}, {"le", "了", 1}, {"ta", "他", 3}, {"liao", "了", 6}}) {  // 了's other reading, on the first page
        const auto candidates = dict.For(c.letters);
        const auto place = std::find(candidates.begin(), candidates.end(), c.character) - candidates.begin();
        EXPECT_LT(static_cast<std::size_t>(place), c.within)
            << c.letters << " offers " << c.character << " at " << place;
    }
}

TEST(PinyinCandidates, TheSharedDictionaryIsTheBuiltInResourceNamed) {
    BuiltinResources::SetRoot(FixtureRoot);
    PinyinCandidates::SetSharedSource("Pinyin/pinyin");
    EXPECT_EQ(PinyinCandidates::Shared().For("ni"), (Chars{"你"}));
    LogCapture capture;
    BuiltinResources::SetRoot(FixtureRoot + "/missing");
    EXPECT_EQ(PinyinCandidates::Shared().SyllableCount(), 0u);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    BuiltinResources::SetRoot(FixtureRoot);
}

TEST(PinyinComposer, BuildsASyllablePagesAndPicks) {
    const auto dict = CandidatesOf(FixtureText(), "fixture");
    PinyinComposer composer(dict, 6);
    for (char c : std::string("HAO")) EXPECT_TRUE(composer.AddKey(c));
    EXPECT_EQ(composer.Letters(), "hao");
    EXPECT_EQ(composer.PageCandidates(), (Chars{"好", "号", "毫", "豪", "耗", "郝"}));
    EXPECT_FALSE(composer.HasPreviousPage());
    composer.NextPage();
    EXPECT_EQ(composer.PageCandidates(), (Chars{"浩", "嚎", "昊", "灏", "蒿", "薅"}));
    composer.NextPage();
    EXPECT_EQ(composer.PageCandidates(), (Chars{"恏"}));
    EXPECT_FALSE(composer.HasNextPage());
    composer.NextPage();
    EXPECT_EQ(composer.Page(), 2);
    EXPECT_EQ(composer.Pick(1), std::nullopt);
    EXPECT_EQ(composer.Pick(0), "恏");
    EXPECT_FALSE(composer.IsComposing());

    EXPECT_FALSE(composer.AddKey('3'));  // a tone needs letters first
    for (char c : std::string("lv3")) composer.AddKey(c);
    EXPECT_EQ(composer.Display(), "lü3");
    EXPECT_EQ(composer.PageCandidates(), (Chars{"吕"}));
    EXPECT_TRUE(composer.Backspace());  // the tone first
    EXPECT_EQ(composer.PageCandidates(), (Chars{"绿", "吕"}));
    EXPECT_FALSE(composer.AddKey(' '));
    while (composer.Backspace()) {}
    EXPECT_FALSE(composer.IsComposing());
}

// Letters typed past one syllable are split into syllables; the first one's candidates are offered
// and picking one leaves the rest composing, so a whole word can be typed at once.
TEST(PinyinComposer, SplitsAWholeWordIntoSyllablesAndPicksThemInTurn) {
    const auto dict = CandidatesOf(FixtureText(), "fixture");
    struct Case {
        std::string keys;
        std::string display;
        std::string firstCandidate;  // "" for none
    };
    for (const Case& c : {Case{"nihao", "ni hao", "你"}, Case{"ni3hao3", "ni3 hao3", "你"}, Case{"haojiubujian", "hao jiu bu jian", "好"},
                          Case{"shuo", "shuo", "说"}, Case{"nvshen", "nü shen", "女"}, Case{"nizh", "ni zh", "你"},
                          Case{"zh", "zh", ""}}) {
        PinyinComposer composer(dict, 6);
        for (char k : c.keys) EXPECT_TRUE(composer.AddKey(k)) << c.keys << " refused " << k;
        EXPECT_EQ(composer.Display(), c.display);
        const auto page = composer.PageCandidates();
        EXPECT_EQ(page.empty() ? "" : page.front(), c.firstCandidate) << c.keys;
    }
    PinyinComposer composer(dict, 6);
    for (char k : std::string("haojiubujian")) composer.AddKey(k);
    std::string picked;
    while (auto p = composer.Pick(0)) picked += *p;
    EXPECT_EQ(picked, "好久不见");
    EXPECT_FALSE(composer.IsComposing());
}

TEST(PinyinComposer, RefusesKeysThatContinueNoSyllableAndChangesNothing) {
    const auto dict = CandidatesOf(FixtureText(), "fixture");
    struct Case {
        std::string accepted;  // typed first
        char refused;
    };
    for (const Case& c : {Case{"", 'q'}, Case{"", '3'}, Case{"ha", 'q'}, Case{"zh", '2'}, Case{"hao3", '4'},
                          Case{"z", 'v'}, Case{"hao", '6'}, Case{"hao'", '\''}, Case{"", '\''}}) {
        PinyinComposer composer(dict, 6);
        for (char k : c.accepted) ASSERT_TRUE(composer.AddKey(k)) << c.accepted;
        const std::string before = composer.Display();
        EXPECT_FALSE(composer.AddKey(c.refused)) << c.accepted << " + " << c.refused;
        EXPECT_EQ(composer.Display(), before);
    }
    PinyinComposer composer(dict, 6);
    std::size_t accepted = 0;
    for (int i = 0; i < 30; ++i)
        for (char k : std::string("hao")) accepted += composer.AddKey(k) ? 1u : 0u;
    EXPECT_EQ(accepted, PinyinComposer::MaxKeys);
    EXPECT_EQ(composer.Letters().size(), PinyinComposer::MaxKeys);
}
