// tandle-cook cook: each broken content source is refused with an error naming its file and line or
// field, and nothing is written; the valid fixture cooks.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

namespace fs = std::filesystem;

// The content folder comes first and the output folder second. A test may call this twice on the
// same output folder to see what a second cook does with the files of the first.
ToolRun Cook(const fs::path& content, const fs::path& out) {
    return RunTool("tools/tandle-cook/tandle-cook", {"cook", content.string(), out.string()});
}

nlohmann::json LevelJson(int id, const char* answer, std::vector<std::string> readings) {
    const nlohmann::json picture = {{"background", "#FFFFFF"}, {"layers", nlohmann::json::array()}};
    // nlohmann orders keys by name: answer is on line 2, id on line 5, readings on line 10.
    return {{"id", id},           {"answer", answer},   {"readings", readings},   {"ref_word", "词"},
            {"explanation", "e"}, {"type", "成语"},     {"author", ""},           {"ref_picture", picture},
            {"puzzle_picture", picture}};
}

// Each test works in a folder named after itself, so tests run side by side do not overwrite each
// other's content or output.
class CookerTest : public ::testing::Test {
protected:
    // Also called by hand inside loops to get back to the valid content. It wipes the whole root,
    // the out folder included, so a later check that a file is absent cannot be misled by an
    // earlier run.
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-cook" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        // The sources lie in subfolders such as levels and categories, which a copy without the
        // recursive option would leave behind.
        fs::copy(fs::path(TANDLE_FIXTURE_DIR) / "content/valid", root / "content", fs::copy_options::recursive);
    }
    // Replaces a fixture file or adds a new one. The parent folder must exist already, since
    // ofstream creates none. The temporary stream closes at the end of the statement, so the text
    // is on disk before the cooker starts.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / "content" / relative) << text; }

    fs::path root;
};

TEST_F(CookerTest, ValidContentCooksEveryFile) {
    auto run = Cook(root / "content", root / "out");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* file : {"catalogue.json", "ConfigData/tbimagelevel.bytes", "ConfigData/category_tbmaincategory.bytes",
                             "ConfigData/category_tbtestcategory.bytes", "Resources/Pinyin/pinyin.txt",
                             "Categories/categories.json"})
        EXPECT_TRUE(fs::exists(root / "out" / file)) << file;
}

TEST_F(CookerTest, BrokenSourcesAreRefusedWithFileAndLine) {
    // The text is written to the file under content, and every expected fragment must then occur
    // somewhere in the cooker's output, in no particular order.
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"repeated id", "levels/00009.json", LevelJson(1, "一马", {"yi1", "ma3"}).dump(2),
         {"levels/00009.json:5: id 1 belongs in a file named 00001.json", "levels/00009.json:5: id 1 is also used by levels/00001.json"}},
        {"negative id", "levels/00004.json", LevelJson(-4, "一马", {"yi1", "ma3"}).dump(2),
         {"levels/00004.json:5: id -4 is not a non-negative 32-bit number"}},
        {"reading without tone", "levels/00001.json", LevelJson(1, "一马", {"yi", "ma3"}).dump(2),
         {"levels/00001.json:10: readings[0] \"yi\" is not letters with a vowel and a tone digit 1-5"}},
        {"reading without vowel", "levels/00001.json", LevelJson(1, "一马", {"yi1", "mm3"}).dump(2),
         {"readings[1] \"mm3\" is not letters"}},
        {"more readings than characters", "levels/00001.json", LevelJson(1, "一马", {"yi1", "ma3", "ma3"}).dump(2),
         {"levels/00001.json:10: 3 readings for an answer of 2 characters"}},
        {"character without any reading", "levels/00001.json", LevelJson(1, "好久不龘", {"hao3"}).dump(2),
         {"levels/00001.json:2: answer character 3 '龘' has no reading in readings nor in the dictionary"}},
        {"answer outside the BMP", "levels/00001.json", LevelJson(1, "一😀", {"yi1"}).dump(2),
         {"levels/00001.json:2: answer holds a character outside the Basic Multilingual Plane"}},
        {"category names a missing level", "categories/main.json", R"({"name": "Main", "sort_order": 0,
  "levels": [0, 1, 99]})", {"categories/main.json:2: levels[2]: no level has id 99"}},
        {"level twice in a category", "categories/test.json", R"({"name": "DailyTest", "sort_order": 1, "levels": [3, 1, 3]})",
         {"categories/test.json:1: levels[2]: level 3 is already listed at levels[0]"}},
        {"same name for both categories", "categories/test.json", R"({"name": "Main", "sort_order": 1, "levels": []})",
         {"categories/test.json:1: name \"Main\" is also the main category's name"}},
        {"malformed JSON", "levels/00001.json", "{\n  \"id\": 1,\n  \"answer\": \n", {"levels/00001.json:4: not valid JSON"}},
        {"number past a double", "levels/00001.json", "{\n  \"id\": 1,\n  \"x\": 1e999\n}", {"levels/00001.json:3: not valid JSON", "1e999"}},
        {"negative one", "categories/main.json", R"({"name": "Main", "sort_order": -1e400, "levels": []})",
         {"categories/main.json:1: not valid JSON"}},
        {"missing field", "levels/00001.json", R"({"id": 1})", {"levels/00001.json: field answer is missing"}},
        {"mistyped field", "levels/00001.json", [] { auto j = LevelJson(1, "一马", {"yi1", "ma3"}); j["id"] = "one"; return j.dump(2); }(),
         {"levels/00001.json:", "field id must be a whole number"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass repeats what the framework just did; later passes need it to undo the
        // previous case's broken file, so that each run sees one broken source only.
        SetUp();
        Write(c.file, c.text);
        auto run = Cook(root / "content", root / "out");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const char* expected : c.expected) EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
        // SetUp removed the out folder, so a catalogue found here could only come from this
        // refused run.
        EXPECT_FALSE(fs::exists(root / "out" / "catalogue.json"));
    }
}

// The second cook reuses the first one's output folder, and its failure must take away the
// catalogue that the first left there.
TEST_F(CookerTest, ACookThatFailsHalfwayLeavesNoCatalogueOverItsNewFiles) {
    ASSERT_EQ(Cook(root / "content", root / "out").exitCode, 0);
    // Passes the content checks; only the pictures step finds the emoji has no art.
    auto level = LevelJson(1, "一马", {"yi1", "ma3"});
    // The outer braces make the layer array and the inner ones its single layer, an object of four
    // key and value pairs.
    level["puzzle_picture"]["layers"] = {{{"emoji", "xyz"}, {"x", 0.5}, {"y", 0.5}, {"size", 0.5}}};
    Write("levels/00001.json", level.dump(2));
    auto run = Cook(root / "content", root / "out");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("step pictures failed"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(root / "out" / "catalogue.json")) << "the earlier cook's catalogue would list the new tables as complete";
}

// Both files are missing in the same run and both must be named, so the cooker may not stop at the
// first one it cannot open.
TEST_F(CookerTest, MissingSourcesAreReported) {
    fs::remove(root / "content/categories/test.json");
    fs::remove(root / "content/dictionary/pinyin.txt");
    auto run = Cook(root / "content", root / "out");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("categories/test.json: cannot open the file"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dictionary/pinyin.txt: cannot open the pinyin dictionary"), std::string::npos) << run.output;
    // A second try must fail as well: the refused run may leave nothing behind that lets the next
    // one pass.
    EXPECT_EQ(Cook(root / "content", root / "out").exitCode, 1);
}

// A FIFO in place of a category or of the dictionary is refused unread (it would hang the cooker).
TEST_F(CookerTest, SourcesThatAreNoRegularFilesAreRefusedUnread) {
    for (const char* relative : {"categories/test.json", "dictionary/pinyin.txt"}) {
        SCOPED_TRACE(relative);
        SetUp();
        fs::remove(root / "content" / relative);
        // mkfifo fails when the name is taken, which is why the regular file is removed first.
        ASSERT_EQ(::mkfifo((root / "content" / relative).c_str(), 0600), 0);
        // Opening a FIFO for reading blocks until a writer comes. Should the cooker try it,
        // timeout ends it after 20 seconds with status 124, and the check for 1 fails instead of
        // the test hanging. 2>&1 brings the error text into the captured output.
        const auto run = RunCommand("timeout 20 '" + std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cook/tandle-cook' check '" +
                                    (root / "content").string() + "' 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string(relative) + ": is a FIFO (named pipe), not a regular file"), std::string::npos) << run.output;
    }
}

// The same for the phrase table, which only the cook reads.
TEST_F(CookerTest, APhraseTableThatIsNoRegularFileFailsTheCookUnread) {
    fs::create_directories(root / "content" / "phrases");
    // mkfifo creates no parent folders, so the phrases folder has to be there before this call.
    ASSERT_EQ(::mkfifo((root / "content" / "phrases" / "phrases.txt").c_str(), 0600), 0);
    const auto run = Cook(root / "content", root / "out");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("phrases/phrases.txt: is a FIFO (named pipe), not a regular file"), std::string::npos) << run.output;
}

}  // namespace

// The phrase table is cooked with every level answer in it, read as the level reads it (a line of
// the source with another reading goes, its weight stays when it was more); an answer the keyboard
// cannot offer whole fails the cook, naming the level.
TEST_F(CookerTest, LevelAnswersGoIntoThePhraseTableAndMustBeTypableWhole) {
    fs::create_directories(root / "content/phrases");
    // 年年有余 carries yu4 here while its level reads yu2, so this line must give way to the level's.
    // 好久 is expected to come through unchanged with its weight of 100.
    Write("phrases/phrases.txt", "# a table\n年年有余\tnian2nian2you3yu4\t5\n好久\thao3jiu3\t100\n");
    const auto refused = Cook(root / "content", root / "out");
    EXPECT_EQ(refused.exitCode, 1);
    // The fixture's dictionary has no character read yi, ma, dang or xian.
    EXPECT_NE(refused.output.find("levels/00001.json: 一马当先 is not offered whole when typed in full pinyin (yimadangxian)"),
              std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("一马当先 is not offered whole when typed by its initials (ymdx)"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "out/Resources/Pinyin/phrases.txt"));

    // Append mode keeps the fixture's own entries, which the other answers still need. With these
    // four readings the same content becomes typable and the second cook succeeds.
    std::ofstream(root / "content/dictionary/pinyin.txt", std::ios::app) << "一=yi1\n马=ma3\n当=dang1\n先=xian1\n";
    const auto cooked = Cook(root / "content", root / "out");
    ASSERT_EQ(cooked.exitCode, 0) << cooked.output;
    std::ifstream in(root / "out/Resources/Pinyin/phrases.txt");
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each line is matched with its newline, so the weight must end there. 年年有余 had a weight of 5
    // and is expected with 20000, the larger of the two.
    for (const char* line : {"好久\thao3jiu3\t100\n", "年年有余\tnian2nian2you3yu2\t20000\n", "好久不见\thao3jiu3bu4jian4\t20000\n",
                             "一马当先\tyi1ma3dang1xian1\t20000\n"})
        EXPECT_NE(table.find(line), std::string::npos) << line;
    // The source's line with the other reading must be gone, not kept beside the level's line.
    EXPECT_EQ(table.find("yu4"), std::string::npos);
    EXPECT_EQ(table.find("心想"), std::string::npos);   // an answer with a space is no word
}
