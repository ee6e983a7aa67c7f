// tandle-cli ime, run as the built program against the cooked dictionary and phrase table: the pages
// the keyboard shows for some letters.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {
ToolRun Ime(const std::string& arguments) {
    return RunCommand(std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cli/tandle-cli ime " + arguments + " 2>/dev/null");
}

nlohmann::json ImeJson(const std::string& arguments) {
    const ToolRun run = Ime(arguments + " --json");
    EXPECT_EQ(run.exitCode, 0) << arguments;
    return run.exitCode == 0 ? nlohmann::json::parse(run.output) : nlohmann::json{};
}

std::string First(const nlohmann::json& result) {
    return result.contains("pages") && !result["pages"].empty() && !result["pages"][0].empty() ? result["pages"][0][0] : "";
}
}  // namespace

// What a player types for a word and means: the word comes first (vowel-initial syllables, initials
// in the middle, sentences assembled from words; lue and nue read lüe and nüe, and ü typed as on
// the keyboard's ü key).
TEST(ImeCommand, TheMeantWordComesFirst) {
    for (const auto& [keys, word] : std::vector<std::pair<std::string, std::string>>{
             {"dangao", "蛋糕"}, {"niangao", "年糕"}, {"fangan", "方案"}, {"xingan", "心肝"}, {"nianniangaosheng", "年年高升"}, {"woaini", "我爱你"}, {"bukeqi", "不客气"}, {"zhongguoren", "中国人"}, {"duoshaoqian", "多少钱"}, {"chifanlema", "吃饭了吗"}, {"danding", "淡定"}, {"jtle", "焦头烂额"}, {"haojiubujian", "好久不见"}, {"hjbj", "好久不见"}, {"xi\\'an", "西安"}, {"lue", "略"}, {"nue", "虐"}, {"celue", "策略"}, {"lve", "略"}, {"nüe", "虐"}, {"nü", "女"}})
        EXPECT_EQ(First(ImeJson(keys)), word) << keys;
}

TEST(ImeCommand, PicksTakeTheirKeysAndTheRestGoesOnComposing) {
    const auto whole = ImeJson("woaini --pick 1");
    EXPECT_EQ(whole["picked"], "我爱你");
    EXPECT_EQ(whole["composing"], "");
    EXPECT_TRUE(whole["pages"].empty());
    const auto first = ImeJson("haojiubujian --pages 2");
    ASSERT_EQ(first["pages"].size(), 2u);
    const auto& page = first["pages"][0];
    const auto partial = std::find(page.begin(), page.end(), "好久");
    ASSERT_NE(partial, page.end());
    const auto picked = ImeJson("haojiubujian --pick " + std::to_string(partial - page.begin() + 1));
    EXPECT_EQ(picked["picked"], "好久");
    EXPECT_EQ(picked["composing"], "bu jian");
    EXPECT_EQ(First(picked), "不见");
}

TEST(ImeCommand, PlainOutputNumbersThePage) {
    const ToolRun run = Ime("hao3");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.substr(0, run.output.find(" 2 ")), "picked: \ncomposing: hao3\npage 1: 1 好");
}

TEST(ImeCommand, RefusesBadUsageWithExitCodeTwo) {
    for (const char* arguments : {"", "hao --pick", "hao --pick 0", "hao --pick 7", "hao --colour", "h3", "hao ni"})
        EXPECT_EQ(Ime(arguments).exitCode, 2) << arguments;
}

// A key the keyboard refuses is named whole, also when it is a character of several bytes.
TEST(ImeCommand, NamesTheRefusedKeyWhole) {
    for (const auto& [letters, named] : std::vector<std::pair<std::string, std::string>>{
             {"l\u00e9", "refuses '\u00e9'"}, {"ni\u597d", "refuses '\u597d'"}, {"hao ni", "refuses ' '"}}) {
        const ToolRun run = RunCommand(std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cli/tandle-cli ime '" + letters + "' 2>&1");
        EXPECT_EQ(run.exitCode, 2) << letters;
        EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    }
}
