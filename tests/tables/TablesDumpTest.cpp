// tandle-cli tables dump: the three tables of a cooked folder, rows in file order, fields by name.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

const std::string Cli = "tools/tandle-cli/tandle-cli";
const std::string Fixture = TANDLE_BINARY_DIR "/fixture-assets";

TEST(TablesDump, JsonHoldsEveryRowInFileOrder) {
    auto run = RunTool(Cli, {"tables", "dump", Fixture, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = nlohmann::json::parse(run.output);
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
    for (const char* line : {"category_tbtestcategory: 2 rows\n  [0]\n    LevelId: 3\n", "tbimagelevel: 4 rows\n",
                             "    Answer: 心想 事成\n", "    Pinyin: [nian2, nian2, you3]\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line;
}

TEST(TablesDump, DamagedOrMissingTablesFail) {
    const auto copy = std::filesystem::path(TANDLE_BINARY_DIR) / "test-dump";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(Fixture, copy, std::filesystem::copy_options::recursive);
    std::filesystem::resize_file(copy / "ConfigData/tbimagelevel.bytes", 100);
    auto damaged = RunTool(Cli, {"tables", "dump", copy.string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.output.find("tbimagelevel: a read of"), std::string::npos) << damaged.output;
    auto missing = RunTool(Cli, {"tables", "dump", (copy / "nowhere").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(RunTool(Cli, {"tables", "show", Fixture}).exitCode, 2);
}

}  // namespace
