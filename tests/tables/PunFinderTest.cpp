// tandle-cook puns on the shipped content: proposals come from the emoji names and the phrase table,
// better sounds first, and say what the content already uses.
#include <gtest/gtest.h>

#include "RunTool.h"

namespace {

ToolRun Puns(std::vector<std::string> args) {
    args.insert(args.begin(), "puns");
    return RunTool("tools/tandle-cook/tandle-cook", args);
}

TEST(PunFinderTest, ProposesEmojiWhoseNamesSoundLikePartOfTheExpression) {
    const auto run = Puns({"不好意思"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("不好意思  bu4 hao3 yi4 si5  (weight "), std::string::npos) << run.output;
    // 蚁 yi3 for 意 yi4: another tone, listed after every exact match.
    const auto ant = run.output.find("🐜 蚂蚁  蚁→意  yi3~yi4  other tone");
    ASSERT_NE(ant, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("same tones", ant), std::string::npos) << run.output;
    EXPECT_NE(run.output.rfind("same tones", ant), std::string::npos) << run.output;
}

TEST(PunFinderTest, SaysWhatTheContentAlreadyUses) {
    const auto run = Puns({"好久不见", "一帆风顺"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto line = run.output.substr(0, run.output.find('\n'));
    EXPECT_TRUE(line.starts_with("好久不见  hao3 jiu3 bu4 jian4  (weight ") && line.ends_with(")  [answer of level 0]")) << line;
    EXPECT_NE(run.output.find("🍁 枫叶  枫→风  feng1~feng1  same tones  [used: 枫→风 in level 1122; ref_word of level 1122]"),
              std::string::npos)
        << run.output;
}

TEST(PunFinderTest, ListsTheHeaviestIdiomsWithoutALevelAndRefusesBadArguments) {
    const auto run = Puns({"--top", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t expressions = 0;
    for (std::size_t at = run.output.find("(weight "); at != std::string::npos; at = run.output.find("(weight ", at + 1)) ++expressions;
    EXPECT_EQ(expressions, 2u) << run.output;
    EXPECT_EQ(run.output.find("[answer of level"), std::string::npos) << run.output;
    EXPECT_EQ(Puns({"--top", "0"}).exitCode, 2);
    EXPECT_EQ(Puns({"--top"}).exitCode, 2);
}

}  // namespace
