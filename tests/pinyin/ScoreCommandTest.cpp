// tandle-cli score, run as the built program against the shipped dictionary.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {
// Runs the built program's score command through a shell and compares its printed text and exit
// code exactly. Score gathers both into a Run. Error output is discarded, so refusals are told
// apart by code alone: 2 for unusable arguments, 1 for a dictionary that cannot be loaded.
struct Run {
    int exitCode;
    std::string out;
};

Run Score(const std::string& arguments) {
    // The shell splits the arguments at spaces, so one string carries a whole command line.
    const std::string command =
        std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cli/tandle-cli score " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // Real exit codes are 0 to 255, so -1 cannot be mistaken for one; it also stands for a program
    // ended by a signal.
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    // Closing waits for the program and yields its status, so it comes after all output is read.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(ScoreCommand, PrintsOneJsonObjectPerGuessCharacter) {
    const auto run = Score("--answer 好久不见 --readings hao3,jiu3,bu4,jian4 --guess 九号不见 --json");
    EXPECT_EQ(run.exitCode, 0);
    // Results are 0 wrong, 1 elsewhere, 2 in place. 九 shares jiu3 with 久 in second place; 号 has
    // the letters of hao3 but tone 4.
    EXPECT_EQ(run.out,
              "[{\"char\":\"九\",\"pinyin\":\"jiu3\",\"char_result\":0,\"pinyin_result\":1,\"tone_correct\":true},"
              "{\"char\":\"号\",\"pinyin\":\"hao4\",\"char_result\":0,\"pinyin_result\":1,\"tone_correct\":false},"
              "{\"char\":\"不\",\"pinyin\":\"bu4\",\"char_result\":2,\"pinyin_result\":2,\"tone_correct\":true},"
              "{\"char\":\"见\",\"pinyin\":\"jian4\",\"char_result\":2,\"pinyin_result\":2,\"tone_correct\":true}]\n");
}

TEST(ScoreCommand, AnswerReadingsDefaultToTheDictionarysFirst) {
    const auto run = Score("--answer 行长 --guess 形长");
    EXPECT_EQ(run.exitCode, 0);
    // 行 defaults to xing2, its first reading, although the word 行长 is read hang2 zhang3; hence 形
    // matches.
    EXPECT_EQ(run.out,
              "形 xing2   char Wrong   pinyin Correct tone Correct\n"
              "长 chang2  char Correct pinyin Correct tone Correct\n");
}

TEST(ScoreCommand, RefusesBadUsageWithExitCodeTwo) {
    EXPECT_EQ(Score("--answer 好久不见 --guess 好酒").exitCode, 2);
    EXPECT_EQ(Score("--answer 好久不见 --guess 好酒不见 --colour").exitCode, 2);
    EXPECT_EQ(Score("--answer 好久不见").exitCode, 2);
    EXPECT_EQ(Score("--answer 好久不见 --guess").exitCode, 2);
}

TEST(ScoreCommand, RefusesCharactersOutsideTheBmpAndMalformedReadings) {
    for (const char* arguments : {
             "--answer 好久不见 --guess 😀😀",  // two emoji are four code units, as long as the answer
             "--answer 好😀见 --guess 好久不见",
             "--answer 好久 --readings xx9,jiu3 --guess 好酒",
             "--answer 好久 --readings ng2,jiu3 --guess 好酒",
             "--answer 好久 --readings hao0,jiu3 --guess 好酒",
             "--answer 好久 --readings hǎo,jiu3 --guess 好酒",
             "--answer 好久 --readings HAO3,jiu3 --guess 好酒",
             "--answer 好久 --readings 3,jiu3 --guess 好酒",
         }) {
        SCOPED_TRACE(arguments);
        const auto run = Score(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
    }
    // The accepted neighbours of the refusals above: ü may be typed as itself or as v, and the
    // tone digit may be left out.
    EXPECT_EQ(Score("--answer 女律 --readings nü3,lv4 --guess 女律").exitCode, 0);
    EXPECT_EQ(Score("--answer 好久 --readings hao,jiu3 --guess 好酒").exitCode, 0);
}

TEST(ScoreCommand, MissingDictionaryIsAnError) {
    EXPECT_EQ(Score("--answer 好 --guess 好 --asset-dir /nonexistent").exitCode, 1);
}
}  // namespace
