// tandle-cli play and tandle-cli analytics show on the cooked content with a fresh data folder: the
// steps of a player's road, what the outbox and the save then hold, and the refusal of bad steps.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "save/SaveTestFolder.h"
#include "tables/RunTool.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

const std::string Cli = "tools/tandle-cli/tandle-cli";

// GoogleTest builds a new fixture object for each test, so the Play, Show and Events calls of one
// test share a data folder and no test sees another's.
class PlayCommandTest : public ::testing::Test {
protected:
    // Takes the steps by value because the subcommand and folder are put in front of them:
    // {"--menu"} becomes play --data-dir FOLDER --menu. Each call is a separate run of the tool,
    // so only what is in the data folder passes from one call to the next.
    ToolRun Play(std::vector<std::string> steps) {
        steps.insert(steps.begin(), {"play", "--data-dir", data.Path().string()});
        return RunTool(Cli, steps);
    }
    ToolRun Show(bool json = true) {
        std::vector<std::string> args{"analytics", "show", "--data-dir", data.Path().string()};
        if (json) args.push_back("--json");
        return RunTool(Cli, args);
    }
    // The JSON values among the output lines (the tools' messages are plain text).
    static std::vector<Json> JsonLines(const std::string& output) {
        std::vector<Json> values;
        std::istringstream lines(output);
        // With exceptions switched off, parse returns a discarded value for a line that is not
        // JSON, so "[WARN] ..." drops out. A bare number or quoted string on its own line would
        // count as a value and shift the indexes the tests use.
        for (std::string line; std::getline(lines, line);)
            if (Json value = Json::parse(line, nullptr, false); !value.is_discarded()) values.push_back(value);
        return values;
    }
    // Show prints the whole outbox as one JSON array on one line, so the first value is the event
    // list. No JSON at all gives an empty list, which is why tests check the size or the names
    // before they index it.
    std::vector<Json> Events() {
        const auto values = JsonLines(Show().output);
        return values.empty() ? std::vector<Json>{} : values.front().get<std::vector<Json>>();
    }
    // The events are read through const references, where operator[] cannot add a missing key, so
    // each entry must already have an "event" string.
    static std::vector<std::string> Names(const std::vector<Json>& events) {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event["event"]);
        return names;
    }

    SaveTestFolder data;
};

TEST_F(PlayCommandTest, AWonLevelIsStoredAndRecordedInOrder) {
    // Seven steps give seven outcomes, one JSON line each, so steps[i] below is the i-th step from
    // 0: start, wrong guess, hint, winning guess, rating, next, menu.
    const ToolRun run = Play({"--start", "main", "--guess", "好酒不见", "--hint", "0:1", "--guess", "好久不见", "--rate",
                              "good", "--next", "--menu"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto steps = JsonLines(run.output);
    ASSERT_EQ(steps.size(), 7u) << run.output;
    EXPECT_EQ(steps[0]["level_id"], 0);
    EXPECT_EQ(steps[0]["scene"], "GamePlay");
    EXPECT_EQ(steps[1]["retry_count"], 1);
    // 酒 and the answer's 久 are both read jiu3, so the character misses (0) while the reading
    // matches in full (2) with the right tone. Json equality ignores key order but not extra or
    // missing keys, so a new field in a box breaks this line.
    EXPECT_EQ(steps[1]["boxes"][1], Json::parse(R"({"char": "酒", "pinyin": "jiu3", "char_result": 0, "pinyin_result": 2, "tone_correct": true})"));
    // The wrong guess already had positions 0, 2 and 3 right, and those stand at 2; the hint 0:1
    // uncovers only the reading at position 1, which gives 1 there.
    EXPECT_EQ(steps[2]["hint_states"], Json::parse("[2, 1, 2, 2]"));
    EXPECT_EQ(steps[3]["state"], "Win");
    EXPECT_EQ(steps[5]["level_id"], 1);
    EXPECT_EQ(steps[6]["scene"], "Menu");

    const auto events = Events();
    // Wrong guesses and hints send no events of their own; they are folded into the completion's
    // counts and log. The second EventEnterLevel comes from --next, and --menu adds nothing.
    ASSERT_THAT(Names(events), ElementsAre("EventEnterLevel", "EventCompleteLevel", "EventLevelRating", "EventEnterLevel"));
    EXPECT_EQ(events[0]["properties"]["level_id"], 0);
    const auto& complete = events[1]["properties"];
    EXPECT_EQ(complete["result"], "success");
    // Counts the winning guess as well: one wrong and one right make 2.
    EXPECT_EQ(complete["submit_times"], 2);
    EXPECT_EQ(complete["hint_times"], 1);
    EXPECT_EQ(complete["log"], "submit:好酒不见|hint:pinyin1|submit:好久不见");
    EXPECT_EQ(events[2]["properties"]["rating"], "good");
    EXPECT_EQ(events[3]["properties"]["level_id"], 1);

    // Reads the save back through another run of the tool, so the level must have reached the disk
    // and not just the memory of the play run.
    const ToolRun save = RunTool(Cli, {"save", "show", "0", "--json", "--data-dir", data.Path().string()});
    ASSERT_EQ(save.exitCode, 0) << save.output;
    EXPECT_EQ(Json::parse(save.output)["PlayedLevels"], Json::parse("[0]"));

    // The next run resumes after the level played.
    const auto again = JsonLines(Play({"--start", "main"}).output);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["level_id"], 1);
}

TEST_F(PlayCommandTest, EightWrongGuessesFailAndTheRevealSendsNoSecondCompletion) {
    std::vector<std::string> steps{"--start", "main"};
    // The guesses differ in their last character because a repeated word is refused without using
    // up an attempt; eight equal guesses would never reach the failure.
    for (const char* guess : {"一二三四", "一二三五", "一二三六", "一二三七", "一二三八", "一二三九", "一二三十", "一二三百"})
        steps.insert(steps.end(), {"--guess", guess});
    steps.insert(steps.end(), {"--guess", "好久不见", "--reveal"});
    const ToolRun run = Play(steps);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto outcomes = JsonLines(run.output);
    // One start, eight wrong guesses, the late guess and the reveal make 11, so index 8 is the
    // eighth wrong guess, 9 the late one and 10 the reveal.
    ASSERT_EQ(outcomes.size(), 11u);
    EXPECT_EQ(outcomes[8]["state"], "Failed");
    EXPECT_EQ(outcomes[9]["accepted"], false);  // no guesses after a failure
    EXPECT_THAT(outcomes[9]["messages"].dump(), HasSubstr("Cannot submit guess when game is not in Playing state."));
    EXPECT_EQ(outcomes[10]["state"], "Revealed");
    const auto events = Events();
    ASSERT_THAT(Names(events), ElementsAre("EventEnterLevel", "EventCompleteLevel"));
    EXPECT_EQ(events[1]["properties"]["result"], "failure");
    // Stays at 8 although nine guesses were given: the completion was recorded at the failure, and
    // the late guess was not accepted.
    EXPECT_EQ(events[1]["properties"]["submit_times"], 8);
}

TEST_F(PlayCommandTest, ABadStepIsNamedAndNothingIsPlayed) {
    struct Case {
        std::vector<std::string> steps;
        const char* message;
    };
    // Step numbers in the messages count from 1 and include --start, so a bad --hint right after
    // it is step 2. An unknown option or a missing value is named without a number.
    const std::vector<Case> cases = {
        {{"--start", "main", "--jump"}, "unknown step '--jump'"},
        {{"--start"}, "--start needs a value"},
        {{"--start", "weekly"}, "step 1 '--start weekly': the category is main or daily"},
        {{"--start", "main", "--hint", "1"}, "step 2 '--hint 1': STAGE:POS are two whole numbers"},
        {{"--start", "main", "--level-index", "-3"}, "step 2 '--level-index -3': N is a level index from 0"},
        {{"--start", "main", "--rate", "great"}, "step 2 '--rate great': the rating is good, normal or bad"},
        {{}, "no steps given"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Play(c.steps);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_THAT(run.output, HasSubstr(c.message));
        // No outcome is printed even where a good --start main comes before the bad step, so the
        // whole list is checked before its first step is played.
        EXPECT_TRUE(JsonLines(run.output).empty()) << c.message;
    }
    // One look after the loop covers all the runs, since they share the folder: a --start that had
    // been played would have left an enter event here.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "analytics"));

    // A well-formed step that has no level to act on also ends with code 2, unlike a refusal
    // during a level, which is reported as an outcome with accepted false.
    const ToolRun early = Play({"--guess", "好久不见"});
    EXPECT_EQ(early.exitCode, 2);
    EXPECT_THAT(early.output, HasSubstr("step 1 '--guess 好久不见': no level is being played"));
}

TEST_F(PlayCommandTest, RefusedStepsAreReportedWithTheGamesReason) {
    const auto outcomes = JsonLines(Play({"--start", "daily", "--guess", "好", "--next", "--level-index", "9999"}).output);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0]["category"], "DailyTest");
    // Index 0 is the start, which succeeds. The three steps after it are refused one by one, and a
    // refusal does not stop the run: the later steps still give their outcomes.
    for (std::size_t i = 1; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i]["accepted"], false) << outcomes[i].dump();
    // In the confirm button's words, with the answer's length.
    const std::string refused = outcomes[1]["refused"];
    // Only the text around the number is compared, so the test does not depend on the length of
    // the daily answer.
    EXPECT_THAT(refused, ::testing::StartsWith("需要输入 "));
    EXPECT_THAT(refused, ::testing::EndsWith(" 字词语"));
    EXPECT_THAT(outcomes[2]["messages"].dump(), HasSubstr("Can only go to next level"));
    EXPECT_THAT(outcomes[3]["refused"].dump(), HasSubstr("level index 9999 is out of range: category DailyTest has "));

    // Tries both sides of the limit: with 151 levels the last index is 150, so 151 is the first
    // one refused. The refusal leaves the run able to jump to 150 afterwards.
    const auto past = JsonLines(Play({"--start", "main", "--level-index", "151", "--level-index", "150"}).output);
    ASSERT_EQ(past.size(), 3u);
    EXPECT_EQ(past[1]["refused"], "level index 151 is out of range: category Main has 151 levels (indexes 0 to 150)");
    EXPECT_EQ(past[1]["messages"], nlohmann::json::array());
    EXPECT_EQ(past[2]["accepted"], true);
    EXPECT_EQ(past[2]["level_index"], 150);
}

TEST_F(PlayCommandTest, ADamagedOutboxShowsItsGoodEventsAndOneWarning) {
    // A start and a winning guess put two events in the outbox, one per line, which gives the test
    // one line to keep and one to cut.
    ASSERT_EQ(Play({"--start", "main", "--guess", "好久不见"}).exitCode, 0);
    const auto outbox = data.Path() / "analytics" / "outbox.jsonl";
    std::ifstream in(outbox);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    in.close();
    std::ofstream(outbox, std::ios::trunc) << first << "\n{\"event\": garbage\n"
                                           << second.substr(0, second.size() / 2);

    const ToolRun run = Show();
    EXPECT_EQ(run.exitCode, 0);
    const auto values = JsonLines(run.output);
    ASSERT_EQ(values.size(), 1u) << run.output;
    EXPECT_THAT(Names(values[0].get<std::vector<Json>>()), ElementsAre("EventEnterLevel"));
    EXPECT_THAT(run.output, HasSubstr("skipped 2 damaged line(s): 2, 3"));
    std::istringstream lines(run.output);
    int warnings = 0;
    // Each comparison adds 0 or 1, so this counts the lines holding a warning: both damaged lines
    // must share a single one.
    for (std::string line; std::getline(lines, line);) warnings += line.find("[WARN]") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    const ToolRun plain = Show(false);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_THAT(plain.output, HasSubstr("EventEnterLevel level_id=0 level_count=0 source=\"Main\""));
}

}  // namespace

// A guess the confirm button would refuse is refused with the button's words, and spends no attempt
// and no analytics submit.
TEST_F(PlayCommandTest, AGuessIsRefusedAsTheConfirmButtonRefusesIt) {
    struct Case {
        std::string guess;
        const char* refused;
    };
    // The two emoji are two surrogate pairs, 2 x 2 = 4 units, so a length check in UTF-16 units
    // alone would let them pass for a four-character word. The broken UTF-8 case is 见 without its
    // last byte.
    const std::vector<Case> cases = {
        {"😀😀", "只能输入汉字"},  // four UTF-16 units, no character
        {"abcd", "只能输入汉字"},
        {"好久不\xEE\x80\x80", "只能输入汉字"},  // a private-use character
        {"好久不\x07", "只能输入汉字"},          // a control character
        {"好久不\xE8\xA7", "只能输入汉字"},      // broken UTF-8
        {"好久不见了", "需要输入 4 字词语"},
        {"好酒不见", "这个词已经猜过了"},  // made just before
    };
    std::vector<std::string> steps{"--start", "main", "--guess", "好酒不见"};
    for (const Case& c : cases) steps.insert(steps.end(), {"--guess", c.guess});
    steps.insert(steps.end(), {"--guess", "好久不见"});
    const auto outcomes = JsonLines(Play(steps).output);
    // The 3 extra outcomes are the start, the first wrong guess and the final right one; the cases
    // lie between them, so case i is at outcomes[i + 2].
    ASSERT_EQ(outcomes.size(), cases.size() + 3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Json& outcome = outcomes[i + 2];
        EXPECT_EQ(outcome["accepted"], false) << cases[i].refused << " " << i;
        EXPECT_EQ(outcome["refused"], cases[i].refused) << i;
        // The one attempt was spent by the first wrong guess; the count would rise if any refused
        // guess were taken as a try.
        EXPECT_EQ(outcome["retry_count"], 1) << i;
    }
    EXPECT_EQ(outcomes.back()["correct"], true);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["properties"]["submit_times"], 2);
}

// A hint stage outside 0 (the reading) and 1 (the character) is a bad step; a stage already shown,
// or a position the answer has not, is refused by the level play. Neither counts as a hint taken.
TEST_F(PlayCommandTest, HintStepsOutOfRangeAreRefusedAndNotCounted) {
    // The last value is the largest 32-bit int, so a stage that still fits the type must also be
    // refused by its range.
    for (const char* stage : {"2:0", "100:0", "2147483647:0"}) {
        const ToolRun run = Play({"--start", "main", "--hint", stage});
        EXPECT_EQ(run.exitCode, 2) << stage;
        EXPECT_THAT(run.output, HasSubstr("STAGE is 0 (uncover the reading) or 1 (the character)")) << stage;
    }
    // After 1:0 shows the character at position 0, 0:0 asks for a reading that is already covered
    // by it, 1:0 repeats the hint, and 0:4 is one past the last position of a four-character
    // answer (0 to 3).
    const auto outcomes = JsonLines(Play({"--start", "main", "--hint", "1:0", "--hint", "0:0", "--hint", "1:0", "--hint", "0:4",
                                          "--guess", "好久不见"})
                                        .output);
    ASSERT_EQ(outcomes.size(), 6u);
    EXPECT_EQ(outcomes[1]["accepted"], true);
    EXPECT_EQ(outcomes[1]["hint_states"], Json::parse("[2, 0, 0, 0]"));
    for (std::size_t i : {2u, 3u, 4u}) {
        EXPECT_EQ(outcomes[i]["accepted"], false) << i;
        EXPECT_EQ(outcomes[i]["hint_states"], Json::parse("[2, 0, 0, 0]")) << i;
    }
    EXPECT_EQ(Events()[1]["properties"]["hint_times"], 1);
}

// The rating is offered once a level is won or revealed, not while it is played.
TEST_F(PlayCommandTest, ALevelStillPlayingCannotBeRated) {
    const auto outcomes = JsonLines(Play({"--start", "main", "--rate", "good", "--guess", "好久不见", "--rate", "good"}).output);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[1]["accepted"], false);
    EXPECT_EQ(outcomes[1]["refused"], "a level is rated once it is won or its answer revealed");
    EXPECT_EQ(outcomes[3]["accepted"], true);
    // A single rating event for two --rate steps: the refused one leaves no trace in the outbox.
    EXPECT_THAT(Names(Events()), ElementsAre("EventEnterLevel", "EventCompleteLevel", "EventLevelRating"));
}
