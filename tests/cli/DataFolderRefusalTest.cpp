// The built programs on data folders they must not use as given: an empty --data-dir (which would be
// the player's own folders), an outbox that is a folder, a game already running on the folder, and a
// folder the programs cannot write. Each is refused with what is wrong and a failing exit code.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/analytics/OutboxLock.h"
#include "save/SaveTestFolder.h"
#include "support/RunCommand.h"
#include "tables/RunTool.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string Cli = "tools/tandle-cli/tandle-cli";
const std::string Game = "app/tandle";

class DataFolderRefusalTest : public ::testing::Test {
protected:
    std::filesystem::path Outbox() const { return data.Path() / "analytics" / "outbox.jsonl"; }
    std::string LogText() const {
        std::ifstream in(data.Path() / "tandle.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    SaveTestFolder data;
};

TEST_F(DataFolderRefusalTest, AnEmptyDataFolderIsRefusedByEveryProgram) {
    const struct {
        std::string tool;
        std::vector<std::string> args;
    } cases[] = {
        {Game, {"--headless", "--frames", "1", "--data-dir", ""}},
        {Cli, {"play", "--data-dir", "", "--start", "main"}},
        {Cli, {"analytics", "show", "--data-dir", ""}},
        {Cli, {"save", "list", "--data-dir", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ToolRun run = RunTool(c.tool, c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        if (c.args.front() != "save") {
            EXPECT_THAT(run.output, HasSubstr("--data-dir needs a folder, not an empty path"));
        }
    }
}

TEST_F(DataFolderRefusalTest, AFolderInTheOutboxsPlaceIsAnErrorNotNoEvents) {
    std::filesystem::create_directories(Outbox());
    const ToolRun run = RunTool(Cli, {"analytics", "show", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(Outbox().string() + " is a folder, not a file"));
    EXPECT_THAT(run.output, Not(HasSubstr("no events")));
}

// The game keeps the outbox in memory and rewrites it as it delivers: events another program appended
// meanwhile would be lost, so the command line's play refuses to run beside it and changes nothing.
TEST_F(DataFolderRefusalTest, PlayRefusesToRunBesideAGameOnTheSameFolder) {
    {
        const engine::OutboxLock game(Outbox());
        ASSERT_TRUE(game.Held());
        const ToolRun run = RunTool(Cli, {"play", "--data-dir", data.Path().string(), "--start", "main"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, HasSubstr("is running on this data folder"));
        EXPECT_FALSE(std::filesystem::exists(Outbox()));
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "save_slot_0.es3"));
    }
    EXPECT_EQ(RunTool(Cli, {"play", "--data-dir", data.Path().string(), "--start", "main"}).exitCode, 0);  // the game has quit
    EXPECT_TRUE(std::filesystem::exists(Outbox()));
}

// A folder the game cannot write, or a file where its analytics folder should be, is said as such,
// not taken for another program holding the outbox.
TEST_F(DataFolderRefusalTest, AnOutboxFolderThatCannotBeWrittenIsSaidAsSuchNotAsInUse) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* expected;
    } cases[] = {
        {"a read-only folder", [](const std::filesystem::path& analytics) {
             std::filesystem::create_directories(analytics);
             std::filesystem::permissions(analytics, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         "Permission denied"},
        {"a file in its place", [](const std::filesystem::path& analytics) { std::ofstream(analytics) << "x"; }, "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (::geteuid() == 0 && std::string(c.what) == "a read-only folder") continue;  // root writes into it anyway
        const std::filesystem::path analytics = data.Path() / "analytics";
        std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
        if (std::filesystem::exists(analytics)) std::filesystem::permissions(analytics, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(analytics);
        std::filesystem::remove(data.Path() / "tandle.log");
        c.make(analytics);
        const ToolRun run = RunTool(Game, {"--headless", "--frames", "5", "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string log = LogText();
        EXPECT_THAT(log, HasSubstr("outbox.jsonl cannot be locked: "));
        EXPECT_THAT(log, HasSubstr(c.expected));
        EXPECT_THAT(log, Not(HasSubstr("in use by another program")));
        std::filesystem::permissions(analytics, std::filesystem::perms::owner_all);
    }
}

// A FIFO or a link to /dev/zero where the game keeps a file: the game neither waits for a writer nor
// reads without end; it says what it refused (the log itself aside) and runs its frames.
TEST_F(DataFolderRefusalTest, SpecialFilesInTheDataFolderNeitherHoldNorSwellTheGame) {
    const struct {
        const char* file;
        const char* refusal;  // in the log; nullptr for the log itself
    } files[] = {
        {"settings.json", "settings.json is a"},
        {"analytics/distinct_id", "distinct_id is a"},
        {"analytics/outbox.jsonl", "outbox.jsonl is a"},
        {"tandle.log", nullptr},
    };
    for (const auto& f : files)
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(f.file) + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
            std::filesystem::remove_all(data.Path());
            std::filesystem::create_directories(data.Path() / "analytics");
            const std::filesystem::path special = data.Path() / f.file;
            if (fifo) ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
            else std::filesystem::create_symlink("/dev/zero", special);
            // Killed after a minute: a hang fails, as does a read that swells until it aborts.
            const ToolRun run = RunCommand("timeout -s KILL 60 " + std::string(TANDLE_BINARY_DIR) + "/" + Game +
                                           " --headless --frames 30 --data-dir " + data.Path().string() + " 2>&1; echo \"exit $?\"");
            EXPECT_THAT(run.output, HasSubstr("exit 0\n"));
            if (f.refusal) {
                EXPECT_THAT(run.output, HasSubstr(f.refusal));
            }
        }
}

}  // namespace
