// A level begun and left comes back as it was left, through tandle-cli play on the cooked content and
// the real save files: whichever way the player leaves (the menu, another level, quitting, the
// program killed right after a guess), the guesses, the hint states and the attempts used are there
// when the level opens again, and a level that ends lets them go. A save of an earlier build loads
// unchanged and plays on.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "save/SaveTestFolder.h"
#include "tables/RunTool.h"

namespace {

using Json = nlohmann::json;
using Steps = std::vector<std::string>;

const std::string Cli = "tools/tandle-cli/tandle-cli";

// Level 0 (好久不见) begun: two wrong guesses (the second puts 好, 不 and 见 in their places) and the
// reading of 久 uncovered.
const Steps Begun{"--start", "main", "--guess", "一二三四", "--guess", "好酒不见", "--hint", "0:1"};

Steps Then(Steps steps, const Steps& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

class LevelInProgressTest : public ::testing::Test {
protected:
    ToolRun Play(Steps steps) {
        steps.insert(steps.begin(), {"play", "--data-dir", data.Path().string()});
        return RunTool(Cli, steps);
    }
    // The outcome of the last step of a run.
    Json Last(const Steps& steps) {
        const ToolRun run = Play(steps);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Json last;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (Json value = Json::parse(line, nullptr, false); !value.is_discarded()) last = value;
        return last;
    }
    Json Saved() {
        const ToolRun run = RunTool(Cli, {"save", "show", "0", "--json", "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Json::parse(run.output, nullptr, false);
    }
    // Runs the steps and kills the program (SIGKILL) once it has printed the outcome of step `after`
    // (counted from 1). Many steps follow, so it is still running then: its output is not read on,
    // and it waits on the full pipe.
    void PlayAndKill(const Steps& steps, std::size_t after) {
        Steps args = Then({"play", "--data-dir", data.Path().string()}, steps);
        for (int i = 0; i < 3000; ++i) args.insert(args.end(), {"--hint", "0:9"});
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            std::vector<char*> argv;
            const std::string program = std::string(TANDLE_BINARY_DIR) + "/" + Cli;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        FILE* out = ::fdopen(pipeEnds[0], "r");
        std::size_t lines = 0;
        char line[8192];
        while (lines < after && std::fgets(line, sizeof line, out)) ++lines;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::fclose(out);
        EXPECT_EQ(lines, after);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the program had ended before it was killed";
    }

    SaveTestFolder data;
};

TEST_F(LevelInProgressTest, ALevelLeftComesBackAsItWasLeft) {
    struct Case {
        const char* how;
        std::vector<Steps> runs;  // one after another on the same data folder
    };
    const std::vector<Case> cases = {
        {"the menu and back", {Then(Begun, {"--menu", "--start", "main"})}},
        {"another level and back", {Then(Begun, {"--level-index", "1", "--level-index", "0"})}},
        {"the daily levels and back", {Then(Begun, {"--menu", "--start", "daily", "--menu", "--start", "main"})}},
        {"quit and start again", {Begun, {"--start", "main"}}},
        {"quit twice", {Begun, {"--start", "main", "--menu"}, {"--start", "main"}}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        Json last;
        for (const Steps& run : c.runs) last = Last(run);
        EXPECT_EQ(last["level_id"], 0) << c.how;
        EXPECT_EQ(last["state"], "Playing") << c.how;
        EXPECT_EQ(last["retry_count"], 2) << c.how;
        EXPECT_EQ(last["hint_states"], Json::parse("[2, 1, 2, 2]")) << c.how;
        const Json kept = Saved()["LevelInProgress"];
        EXPECT_EQ(kept["guesses"], Json::parse(R"(["一二三四", "好酒不见"])")) << c.how;
        EXPECT_EQ(kept["category"], "Main") << c.how;
    }
    // Another level opened on the way shows its own, fresh board.
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
    EXPECT_EQ(Last(Then(Begun, {"--level-index", "1"}))["retry_count"], 0);
}

TEST_F(LevelInProgressTest, AGuessIsKeptTheMomentItIsMadeEvenWhenTheProgramIsKilled) {
    PlayAndKill({"--start", "main", "--guess", "一二三四", "--guess", "好酒不见"}, 3);
    const Json last = Last({"--start", "main"});
    EXPECT_EQ(last["retry_count"], 2);
    EXPECT_EQ(last["hint_states"], Json::parse("[2, 0, 2, 2]"));
    // A guess already made is refused after the restart too, and costs nothing.
    const Json again = Last({"--start", "main", "--guess", "好酒不见"});
    EXPECT_EQ(again["accepted"], false);
    EXPECT_EQ(again["refused"], "这个词已经猜过了");
    EXPECT_EQ(again["retry_count"], 2);
}

// The win ends a level in progress in the same write that marks it played and counts it: killed the
// moment the win is told, the program leaves a save that opens the category after the won level,
// with nothing in progress.
TEST_F(LevelInProgressTest, AWinIsKeptWholeTheMomentItIsMadeEvenWhenTheProgramIsKilled) {
    PlayAndKill(Then(Begun, {"--guess", "好久不见"}), 5);
    const Json saved = Saved();
    EXPECT_TRUE(saved["LevelInProgress"].is_null());
    EXPECT_EQ(saved["PlayedLevels"], Json::parse("[0]"));
    EXPECT_EQ(saved["LastPlayedLevelPerCategory"]["Main"], 0);
    const Json next = Last({"--start", "main"});
    EXPECT_EQ(next["level_id"], 1);
    EXPECT_EQ(next["state"], "Playing");
    EXPECT_EQ(next["retry_count"], 0);
}

// No exit gives back attempts: a failed level comes back failed (counted once), and only its end
// (the reveal, or moving on) lets the kept level go.
TEST_F(LevelInProgressTest, AFailedLevelComesBackFailedAndEndingALevelLetsItGo) {
    Steps eight{"--start", "main"};
    for (const char* guess : {"一二三四", "一二三五", "一二三六", "一二三七", "一二三八", "一二三九", "一二三十", "一二三百"})
        eight.insert(eight.end(), {"--guess", guess});
    EXPECT_EQ(Last(eight)["state"], "Failed");
    const Json back = Last({"--start", "main"});
    EXPECT_EQ(back["level_id"], 0);
    EXPECT_EQ(back["state"], "Failed");
    EXPECT_EQ(back["retry_count"], 8);
    EXPECT_EQ(Last({"--start", "main", "--guess", "好久不见"})["accepted"], false);  // no ninth attempt

    // Moving on without the answer ends the level: it opens afresh next time (it was not played).
    EXPECT_EQ(Last({"--start", "main", "--next"})["level_id"], 1);
    EXPECT_TRUE(Saved()["LevelInProgress"].is_null());
    const Json fresh = Last({"--start", "main", "--guess", "一二三四", "--reveal", "--guess", "好久不见"});
    EXPECT_EQ(fresh["level_id"], 0);
    EXPECT_EQ(fresh["state"], "Win");
    EXPECT_TRUE(Saved()["LevelInProgress"].is_null());
    EXPECT_EQ(Last({"--start", "main"})["level_id"], 1);  // won: played, and the category goes on
}

// A save written before levels in progress were kept: it loads with every field as it was, plays
// on, and gains the kept level with its first guess.
TEST_F(LevelInProgressTest, ASaveOfAnEarlierBuildLoadsUnchangedAndPlaysOn) {
    std::filesystem::copy(std::filesystem::path(TANDLE_FIXTURE_DIR) / "screens" / "saves" / "level-0-played", data.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const Json before = Saved();
    EXPECT_EQ(before["PlayedLevels"], Json::parse("[0]"));
    EXPECT_EQ(before["LastPlayedTime"], "2026-12-01 10:00");
    EXPECT_TRUE(before["LevelInProgress"].is_null());
    EXPECT_TRUE(before["IsGuideCompleted"]);

    const Json last = Last({"--start", "main", "--guess", "一二三四"});
    EXPECT_EQ(last["level_id"], 1);
    EXPECT_EQ(last["retry_count"], 1);
    const Json after = Saved();
    for (const char* field : {"PlayedLevels", "UnlockedHints", "LastPlayedLevelPerCategory", "IsGuideCompleted", "IsBGMEnabled", "PlayerName"})
        EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(after["LevelInProgress"]["level_id"], 1);
    EXPECT_EQ(Last({"--start", "main"})["retry_count"], 1);
}

// A kept level that no longer fits (the content changed under it) is set aside with a warning and
// the level opens fresh.
TEST_F(LevelInProgressTest, AKeptLevelThatNoLongerExistsOrFitsIsSetAsideWithAWarning) {
    struct Case {
        const char* what;
        Json kept;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"a level the category no longer has",
         {{"InProgressLevelId", 987654}, {"InProgressCategory", "Main"}, {"InProgressGuesses", "一二三四"}, {"InProgressHintStates", "00000000"}, {"InProgressRetryCount", 1}},
         "is no longer in category Main"},
        {"guesses of another length",
         {{"InProgressLevelId", 0}, {"InProgressCategory", "Main"}, {"InProgressGuesses", "一二三"}, {"InProgressHintStates", "00000000"}, {"InProgressRetryCount", 1}},
         "does not fit that level"},
        {"a count that disagrees with the guesses",
         {{"InProgressLevelId", 0}, {"InProgressCategory", "Main"}, {"InProgressGuesses", "一二三四"}, {"InProgressHintStates", "00000000"}, {"InProgressRetryCount", 5}},
         "does not fit that level"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        ASSERT_EQ(Play({"--start", "main"}).exitCode, 0);
        const auto file = data.Path() / "save_slot_0.es3";
        std::ifstream in(file);
        Json save = Json::parse(in);
        in.close();
        save["GameProgress"].update(c.kept);
        std::ofstream(file) << save.dump();
        const ToolRun run = Play({"--start", "main"});
        EXPECT_THAT(run.output, ::testing::HasSubstr(c.warning)) << c.what;
        EXPECT_THAT(run.output, ::testing::HasSubstr("\"retry_count\":0")) << c.what;
        EXPECT_TRUE(Saved()["LevelInProgress"].is_null()) << c.what;
    }
}

}  // namespace
