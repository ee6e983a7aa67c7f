// tandle-cook check: the authoring rules beyond the cook's (readings from the dictionary, known type
// labels, a reference word that sounds like the answer, captions, no pun or answer used twice, one
// meaning per reference emoji in a category, every level in a category), on a small content folder
// of well-made levels broken one rule at a time; and the shipped content keeps them all.
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the content checker as a separate program on a folder and judges it by exit code and
// printed text. For most tests the fixture first lays out four levels that keep every rule, two
// categories and the real pinyin dictionary; a test then overwrites single files, a level
// replacing the one with the same id, and calls Check. Many broken levels break several rules at
// once, so tests look for one message in the output rather than compare all of it. The tests at
// the end use the content in the source tree and write nothing.
ToolRun Check(const fs::path& content) { return RunTool("tools/tandle-cook/tandle-cook", {"check", content.string()}); }

// A caption's width grows with its size and its number of characters. At size 0.8 two characters
// come to 2 × 0.8 × 768 = 1228.8, the 1229 px a case below expects; at the default 0.12 they stay
// near 184 px.
json Caption(const char* text, double size = 0.12) {
    return {{"text", text}, {"x", 0.5}, {"y", 0.88}, {"size", size}};
}
json Emoji(const char* emoji) { return {{"emoji", emoji}, {"x", 0.5}, {"y", 0.45}, {"size", 0.5}}; }

// Builds a level that satisfies the picture rules by itself: the reference picture captions its
// own reference word, and the puzzle picture has no caption that could give the answer away. The
// explanation and readings are taken as passed, so the caller decides whether those rules hold.
json Level(int id, const char* answer, std::vector<std::string> readings, const char* refWord, const char* emoji,
           const char* explanation, const char* type = "成语") {
    return {{"id", id},
            {"answer", answer},
            {"readings", readings},
            {"ref_word", refWord},
            {"explanation", explanation},
            {"type", type},
            {"author", ""},
            {"ref_picture", {{"background", "#FFFFFF"}, {"layers", {Emoji(emoji), Caption(refWord)}}}},
            {"puzzle_picture", {{"background", "#FFFFFF"}, {"layers", {Emoji(emoji), Emoji("❓")}}}}};
}

// The baseline every broken level is compared with; any id other than 0, 1 or 2 gives level 3.
json GoodLevel(int id) {
    switch (id) {
    case 0: return Level(0, "好久不见", {"hao3", "jiu3", "bu4", "jian4"}, "好酒", "🍶", "“好酒不见”谐音“好久不见”", "俗语");
    case 1: return Level(1, "年年有余", {"nian2", "nian2", "you3", "yu2"}, "鱼", "🐟", "“年年有鱼（yú）”谐音“年年有余（yú）”", "祝福语");
    case 2: return Level(2, "机不可失", {"ji1", "bu4", "ke3", "shi1"}, "公鸡", "🐓", "“鸡不可失”谐音“机不可失”");
    default: return Level(3, "马上封侯", {"ma3", "shang4", "feng1", "hou2"}, "猴子", "🐒", "“马上封猴”谐音“马上封侯”", "祝福语");
    }
}

class ContentCheckTest : public ::testing::Test {
protected:
    // Also called by hand inside a test to start over, so it begins by deleting the folder and
    // leaves nothing from an earlier layout.
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-check" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        fs::create_directories(root / "categories");
        fs::create_directories(root / "dictionary");
        fs::copy_file(fs::path(TANDLE_SOURCE_DIR) / "content/dictionary/pinyin.txt", root / "dictionary/pinyin.txt");
        // Together the two lists hold all four levels, as every level needs a category; level 1
        // being in both is allowed.
        Write("categories/main.json", R"({"name": "Main", "sort_order": 0, "levels": [0, 1, 2]})");
        Write("categories/test.json", R"({"name": "DailyTest", "sort_order": 1, "levels": [3, 1]})");
        for (int id = 0; id < 4; ++id) WriteLevel(GoodLevel(id));
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    // The file name comes from the id, so id 3 goes to levels/00003.json and replaces the good
    // level there. The indented dump puts each key on its own line, which gives the checker's line
    // numbers a meaning.
    void WriteLevel(const json& level) {
        Write(fmt::format("levels/{:05}.json", level["id"].get<int>()), level.dump(2));
    }

    fs::path root;
};

TEST_F(ContentCheckTest, WellMadeLevelsPass) {
    const auto run = Check(root);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("4 levels"), std::string::npos) << run.output;
}

TEST_F(ContentCheckTest, NearHomophonesAndNeutralReadingsPass) {
    // 瓜 guā for 关 guān; 子 read zi5.
    WriteLevel(Level(3, "与你无关", {"yu3", "ni3", "wu2", "guan1"}, "西瓜", "🍉", "“雨女无瓜”谐音“与你无关”", "网络用语"));
    // 掸 and 胆 are both dan3, so the reference word fits by sound although the explanation does not
    // spell out the swap.
    WriteLevel(Level(2, "好大的胆子", {"hao3", "da4", "de5", "dan3", "zi5"}, "掸子", "🪶", "好大的掸子", "歇后语"));
    // A long emoji name holding one punned character gives nothing away: 📈 趋势向上的图表 for 大展鸿兔.
    json chart = Level(1, "大展宏图", {"da4", "zhan3", "hong2", "tu2"}, "兔子", "🐇", "“大展鸿兔”谐音“大展宏图”", "祝福语");
    // Added as a third layer beside the two Level puts in, so the picture stays otherwise well
    // made.
    chart["puzzle_picture"]["layers"].push_back(Emoji("📈"));
    WriteLevel(chart);
    // Characters shared with the answer are fine when the explanation names the swap: 六 for 落.
    WriteLevel(Level(0, "七零八落", {"qi1", "ling2", "ba1", "luo4"}, "七零八六", "🔢", "“七零八六”谐音“七零八落”", "网络用语"));
    // All four levels have been replaced by now, so one run covers every exception together.
    const auto run = Check(root);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ContentCheckTest, EachBrokenRuleIsReportedWithFileAndLine) {
    struct Case {
        const char* what;
        json level;  // replaces the level of its id
        const char* expected;
    };
    // Swaps the whole layer list of one picture, so a case can drop the caption or add a telling
    // emoji while the rest of the level stays good.
    const auto with = [](json level, const char* picture, json layers) {
        level[picture]["layers"] = std::move(layers);
        return level;
    };
    // Positions in the messages count from zero: readings[1] is the second reading. The
    // explanation "e" names no swap, so the reference word alone has to show the pun. Ids are
    // picked for their category: 2 shares Main with level 1, which is why giving it 🐟 clashes with
    // 鱼 there.
    const Case cases[] = {
        {"reading the dictionary does not have", Level(0, "好久不见", {"hao3", "jiu4", "bu4", "jian4"}, "好酒", "🍶", "e", "俗语"),
         "readings[1] \"jiu4\" of 久 is none of the dictionary's readings (jiu3)"},
        {"reading left to the dictionary", Level(0, "好久不见", {"hao3", "jiu3", "bu4"}, "好酒", "🍶", "e", "俗语"),
         "3 readings for an answer of 4 characters: give the reading of every character"},
        {"unknown type label", Level(0, "好久不见", {"hao3", "jiu3", "bu4", "jian4"}, "好酒", "🍶", "e", "俚语"),
         "type \"俚语\" is none of the known labels"},
        {"reference word unlike the answer", Level(2, "机不可失", {"ji1", "bu4", "ke3", "shi1"}, "老虎", "🐅", "e"),
         "ref_word 老虎 (lao3, hu3) sounds like no syllable of the answer (ji1, bu4, ke3, shi1)"},
        {"answer too short", Level(2, "鸡", {"ji1"}, "公鸡", "🐓", "e"), "answer 鸡 is 1 character(s) long; an answer is 2 to 8"},
        {"answer the player cannot type", Level(2, "机不A失", {"ji1", "bu4", "a1", "shi1"}, "公鸡", "🐓", "e"),
         "answer character 2 'A' is not a Chinese character"},
        {"no caption of the reference word", with(GoodLevel(2), "ref_picture", {Emoji("🐓")}),
         "ref_picture has no caption 公鸡"},
        {"puzzle caption writes out the answer", with(GoodLevel(2), "puzzle_picture", {Caption("不可")}),
         "puzzle_picture.layers[0]: caption \"不可\" writes out 2 characters of the answer"},
        {"caption wider than the picture", with(GoodLevel(2), "ref_picture", {Caption("公鸡", 0.8)}),
         "ref_picture.layers[0]: caption \"公鸡\" is about 1229 px wide and runs past the edge of the picture"},
        {"emoji named with the answer", with(Level(3, "幸运", {"xing4", "yun4"}, "星星", "⭐", "e", "词语"), "puzzle_picture", {Emoji("🍀")}),
         "puzzle_picture.layers[0]: 🍀 is named 幸运, which writes out 幸运 of the answer"},
        {"emoji named with the punned character", with(Level(3, "太酷啦", {"tai4", "ku4", "la5"}, "裤子", "👖", "e", "流行语"), "puzzle_picture", {Emoji("👖"), Emoji("😎")}),
         "puzzle_picture.layers[1]: 😎 is named 酷, which writes out 酷 of the answer"},
        {"answer written with the reference word's own characters", Level(3, "相机行事", {"xiang4", "ji1", "xing2", "shi4"}, "相机", "📷", "e"),
         "ref_word 相机 writes 相机 of the answer 相机行事 with its very characters and stands for no other"},
        {"one shared character and no other pun", Level(3, "面面俱到", {"mian4", "mian4", "ju4", "dao4"}, "面条", "🍜", "e"),
         "ref_word 面条 writes 面 of the answer 面面俱到 with its very characters"},
        {"reference word that is the answer", Level(3, "面条", {"mian4", "tiao2"}, "面条", "🍜", "e", "词语"),
         "ref_word 面条 is the answer itself"},
        {"answer used twice", Level(3, "好久不见", {"hao3", "jiu3", "bu4", "jian4"}, "不见", "🙈", "e", "俗语"),
         "answer 好久不见 is also the answer of levels/00000.json"},
        {"one emoji for two words in a category", Level(2, "机不可失", {"ji1", "bu4", "ke3", "shi1"}, "公鸡", "🐟", "e"),
         "🐟 stands for 公鸡 here and for 鱼 in levels/00001.json (category Main)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the good levels, otherwise the level broken by the case before would be
        // reported again in this one.
        SetUp();
        WriteLevel(c.level);
        const auto run = Check(root);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // The message on a line of its own, after the level's file and a line number.
        const auto at = run.output.find(c.expected);
        ASSERT_NE(at, std::string::npos) << run.output;
        // When the message is on the first line rfind finds nothing and returns npos; adding 1
        // wraps that to 0, the start of the output.
        const auto lineStart = run.output.rfind('\n', at) + 1;
        const std::string place = run.output.substr(lineStart, at - lineStart);
        const std::string file = fmt::format("levels/{:05}.json", c.level["id"].get<int>());
        // regex_match has to cover everything between line start and message, so the line must
        // open with error, the file and a line number from 1 up.
        EXPECT_TRUE(std::regex_match(place, std::regex("error: " + file + ":[1-9][0-9]*: "))) << place;
    }
}

TEST_F(ContentCheckTest, PunAndReferenceWordStandInAtMostTwoLevels) {
    // 酒→久 a third time (after 好久不见), in a reference word and in an explanation; 公鸡 a third time.
    WriteLevel(Level(3, "天长地久", {"tian1", "chang2", "di4", "jiu3"}, "美酒", "🍷", "“天长地酒”谐音“天长地久”"));
    // The third use of 酒 for 久. Its explanation says nothing, so the pun has to be found from the
    // reference word 啤酒 alone.
    WriteLevel(Level(4, "永久", {"yong3", "jiu3"}, "啤酒", "🍺", "e", "词语"));
    WriteLevel(Level(5, "机会", {"ji1", "hui4"}, "公鸡", "🐓", "“鸡会”谐音“机会”", "词语"));
    // The answer here has 激 and not 机, so the pun 鸡→机 stays at two levels and only the reference
    // word 公鸡 reaches its third.
    WriteLevel(Level(6, "激动", {"ji1", "dong4"}, "公鸡", "🐓", "e", "词语"));
    Write("categories/test.json", R"({"name": "DailyTest", "sort_order": 1, "levels": [3, 4, 5, 6]})");
    const auto run = Check(root);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(": the pun 酒→久 is also used by levels/00000.json and levels/00003.json: a pun "
                              "stands in at most 2 levels"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(": ref_word 公鸡 is also used by levels/00002.json and levels/00005.json"),
              std::string::npos)
        << run.output;
    // The error belongs to the level that goes over the limit; the earlier ones, still within it,
    // are only named in its message.
    EXPECT_EQ(run.output.find("error: levels/00003.json"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error: levels/00005.json"), std::string::npos) << run.output;
}

TEST_F(ContentCheckTest, EachDayOfTheRotationIsVaried) {
    // 25 levels, 20 a day: the days start at 0, 20, 15, 10, 5. Levels 0 and 24 of the pool share a
    // reference word, which only the days that wrap past the end hold together (days 2 to 4).
    const std::array<const char*, 7> types = {"成语", "俗语", "歇后语", "祝福语", "网络用语", "流行语", "词语"};
    std::vector<std::string> refWords;
    std::vector<int> pool;
    // The words differ only in their number, so the last one, set to 鸡0 like the first, is the
    // single repeat in the pool.
    for (int i = 0; i < 25; ++i) refWords.push_back(i == 24 ? "鸡0" : fmt::format("鸡{}", i));
    for (int i = 0; i < 25; ++i) {
        // All 25 levels share one answer, which breaks other rules, so this test looks only for
        // the rotation messages and not at the exit code. The types go round in sevens, which
        // keeps every day far below the limit of 8 for one type.
        WriteLevel(Level(10 + i, "机不可失", {"ji1", "bu4", "ke3", "shi1"}, refWords[static_cast<std::size_t>(i)].c_str(), "🐓", "e",
                         types[static_cast<std::size_t>(i) % types.size()]));
        pool.push_back(10 + i);
    }
    Write("categories/test.json", json{{"name", "DailyTest"}, {"sort_order", 1}, {"levels", pool}}.dump());
    auto run = Check(root);
    // Day 2 takes positions 20 to 24 and goes on with 0 to 14. It meets position 24, level 34,
    // before position 0, level 10, and the message names them in that order.
    EXPECT_NE(run.output.find("categories/test.json:1: day 2 of the rotation (levels[20] on, 20 levels): ref_word 鸡0 twice, in levels 34 and 10"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("day 4 of the rotation (levels[10] on, 20 levels): ref_word 鸡0 twice"), std::string::npos) << run.output;
    // Day 1 covers positions 0 to 19 and day 5 covers 5 to 24. Neither wraps, so each sees the
    // repeated word once and must not be mentioned.
    for (const char* day : {"day 1 of", "day 5 of"}) EXPECT_EQ(run.output.find(day), std::string::npos) << run.output;

    // Nine of one type in a pool of ten: its one day holds too many.
    pool.resize(10);
    // Levels 10 to 18 are rewritten with the default type 成语. Level 19 keeps the type it had, 9 %
    // 7 = 2, 歇后语, which makes nine of ten.
    for (int i = 0; i < 9; ++i)
        WriteLevel(Level(10 + i, "机不可失", {"ji1", "bu4", "ke3", "shi1"}, refWords[static_cast<std::size_t>(i)].c_str(), "🐓", "e"));
    Write("categories/test.json", json{{"name", "DailyTest"}, {"sort_order", 1}, {"levels", pool}}.dump());
    run = Check(root);
    // Ten levels are fewer than a day's 20, so the rotation has one day and it holds the whole
    // pool.
    EXPECT_NE(run.output.find("day 1 of the rotation (levels[0] on, 10 levels): 9 levels of type 成语, at most 8"), std::string::npos)
        << run.output;
}

TEST_F(ContentCheckTest, LevelInNoCategoryAndCookErrorsAreReported) {
    // Breaks two things in one edit: level 2 drops out of its only category, and 7 is the id of no
    // level. Both must be reported by the same run.
    Write("categories/main.json", R"({"name": "Main", "sort_order": 0, "levels": [0, 1, 7]})");
    const auto run = Check(root);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("levels/00002.json:5: level 2 is in no category"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("categories/main.json:1: levels[2]: no level has id 7"), std::string::npos) << run.output;
}

// Words whose readings are easy to get wrong: a neutral second syllable (大方 dàfang "generous", not
// dàfāng "experts"), a tone in context. Pinned against CC-CEDICT's word readings.
TEST(ShippedContentTest, ReadingsOfWordsTakenFromTheirDictionaryForm) {
    struct Case {
        int id;
        const char* answer;
        std::vector<std::string> readings;
    };
    // A 5 marks the neutral tone. 是 appears twice in 知识就是力量's neighbourhood of sounds only as 识
    // shi5 and 是 shi4, so each character needs its own reading and none can be copied from the
    // other.
    const Case cases[] = {
        {1145, "大方", {"da4", "fang5"}},
        {53, "聪明", {"cong1", "ming5"}},
        {1072, "漂亮", {"piao4", "liang5"}},
        {51, "我喜欢你", {"wo3", "xi3", "huan5", "ni3"}},
        {1172, "早上好", {"zao3", "shang5", "hao3"}},
        {1090, "知识就是力量", {"zhi1", "shi5", "jiu4", "shi4", "li4", "liang4"}},
        {1019, "生意兴隆", {"sheng1", "yi5", "xing1", "long2"}},
        {1060, "抱抱", {"bao4", "bao4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::ifstream file(fs::path(TANDLE_SOURCE_DIR) / fmt::format("content/levels/{:05}.json", c.id));
        // A file that cannot be opened gives an empty input, on which parse throws, so a removed
        // level fails the test too.
        const json level = json::parse(file);
        EXPECT_EQ(level["answer"], c.answer);
        EXPECT_EQ(level["readings"].get<std::vector<std::string>>(), c.readings);
    }
}

TEST(ShippedContentTest, PassesTheCheck) {
    // Runs on the source tree itself, so an edit to a level, category or dictionary entry that
    // breaks a rule fails here.
    const auto run = Check(fs::path(TANDLE_SOURCE_DIR) / "content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
