// tandle-cli tables dump: the three tables of a cooked folder, rows in file order, fields by name.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunTool.h"
#include "engine/text/Utf.h"

namespace {

// Relative to the build folder, because RunTool puts that folder in front.
const std::string Cli = "tools/tandle-cli/tandle-cli";
// Shared by the tests here and only read; a test that damages a table first copies the folder.
const std::string Fixture = TANDLE_BINARY_DIR "/fixture-assets";

TEST(TablesDump, JsonHoldsEveryRowInFileOrder) {
    auto run = RunTool(Cli, {"tables", "dump", Fixture, "--json"});
    // Has to stop the test on failure: the output would then hold an error message, and parsing
    // that as JSON would throw.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = nlohmann::json::parse(run.output);
    // Level 3 comes before level 1, so a dump that sorted its rows by id would fail here.
    EXPECT_EQ(dump["category_tbtestcategory"], nlohmann::json::parse(R"([{"LevelId": 3}, {"LevelId": 1}])"));
    EXPECT_EQ(dump["category_tbmaincategory"].size(), 4u);
    const auto& level = dump["tbimagelevel"][2];
    EXPECT_EQ(level["Id"], 2);
    EXPECT_EQ(level["Answer"], "年年有余");
    EXPECT_EQ(level["Pinyin"], nlohmann::json::parse(R"(["nian2", "nian2", "you3"])"));
    EXPECT_EQ(level["Author"], "Wang");
}

TEST(TablesDump, TextNamesEveryField) {
    auto run = RunTool(Cli, {"tables", "dump", Fixture});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The expected pieces include line breaks and indentation, so they check the layout as well as
    // the values. The space inside the answer has to come through unchanged.
    for (const char* line : {"category_tbtestcategory: 2 rows\n  [0]\n    LevelId: 3\n", "tbimagelevel: 4 rows\n",
                             "    Answer: 心想 事成\n", "    Pinyin: [nian2, nian2, you3]\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line;
}

TEST(TablesDump, JsonShowsTextsThatAreNotUtf8AsTheGameReadsThem) {
    const auto copy = std::filesystem::path(TANDLE_BINARY_DIR) / "test-dump-utf8";
    // A folder left by an earlier run has to go first, since the copy below fails on files that
    // already exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(Fixture, copy, std::filesystem::copy_options::recursive);
    const auto table = copy / "ConfigData/tbimagelevel.bytes";
    std::string bytes;
    {
        // The inner scope closes the reader before the same file is opened again for writing.
        std::ifstream in(table, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = bytes.find("年年有余");
    ASSERT_NE(at, std::string::npos);
    // Replacing one byte keeps the text's length, so the stored length and the fields after it
    // still fit and only the decoding of this text changes.
    bytes[at] = '\xFF';  // the first character's lead byte
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the tool starts.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes;

    auto run = RunTool(Cli, {"tables", "dump", copy.string(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string asTheGameReadsIt = engine::Utf16ToUtf8(engine::Utf8ToUtf16(bytes.substr(at, std::string("年年有余").size())));
    // The broken character was three bytes long. The FF and the two continuation bytes left
    // without a lead each become one replacement character, and the other three characters
    // survive.
    EXPECT_EQ(asTheGameReadsIt, "\uFFFD\uFFFD\uFFFD年有余");
    EXPECT_EQ(nlohmann::json::parse(run.output)["tbimagelevel"][2]["Answer"], asTheGameReadsIt);
}

TEST(TablesDump, DamagedOrMissingTablesFail) {
    const auto copy = std::filesystem::path(TANDLE_BINARY_DIR) / "test-dump";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(Fixture, copy, std::filesystem::copy_options::recursive);
    // The row count at the front stays intact, so the reader goes on until a field needs bytes
    // past the cut.
    std::filesystem::resize_file(copy / "ConfigData/tbimagelevel.bytes", 100);
    auto damaged = RunTool(Cli, {"tables", "dump", copy.string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.output.find("tbimagelevel: a read of"), std::string::npos) << damaged.output;
    auto missing = RunTool(Cli, {"tables", "dump", (copy / "nowhere").string()});
    EXPECT_EQ(missing.exitCode, 1);
    // Exit code 2 stands for a command the tool does not know, set apart from 1 for tables it
    // could not load.
    EXPECT_EQ(RunTool(Cli, {"tables", "show", Fixture}).exitCode, 2);
}

// Once a folder in place of a table ended the dump with an uncaught exception on a worker (exit 134).
TEST(TablesDump, TableFilesThatAreNoFilesFailWithTheReason) {
    const auto copy = std::filesystem::path(TANDLE_BINARY_DIR) / "test-dump-odd";
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which lets the table of
        // cases hold them.
        void (*make)(const std::filesystem::path&);
        const char* reason;
    } cases[] = {
        {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, "is a folder, not a file"},
        {"device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }, "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(copy);
        std::filesystem::copy(Fixture, copy, std::filesystem::copy_options::recursive);
        // The real table has to be removed first, since neither a folder nor a link can be created
        // where a file exists.
        std::filesystem::remove(copy / "ConfigData/tbimagelevel.bytes");
        // The link to /dev/zero would give bytes without end, so the tool has to turn it down by
        // its type and not by reading it.
        c.make(copy / "ConfigData/tbimagelevel.bytes");
        const auto run = RunTool(Cli, {"tables", "dump", copy.string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

}  // namespace
