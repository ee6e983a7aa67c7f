// tandle-cli analytics flush against a real server on 127.0.0.1: what it sends and reports, and a
// kill in the middle of sending, which loses no event and sends none again that the server had
// acknowledged (counted by uuid on the server).
#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "analytics/BatchServer.h"
#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxLock.h"
#include "save/SaveTestFolder.h"
#include "support/RunCommand.h"

extern char** environ;

namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr const char* Key = "phc_0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
const std::string Cli = std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cli/tandle-cli";

class FlushCommandTest : public ::testing::Test {
protected:
    FlushCommandTest() {
        engine::Log::SetStderrEnabled(false);
        std::string lines;
        for (int i = 0; i < Events; ++i)
            lines += engine::AnalyticsOutbox::ToLine({"uuid-" + std::to_string(i), "EventEnterLevel", {{"level_id", std::int64_t{i}}}, "2026-03-07T14:05:09.120Z"}) + "\n";
        Outbox().AppendLines(lines);
    }
    ~FlushCommandTest() override { engine::Log::SetStderrEnabled(true); }

    engine::AnalyticsOutbox Outbox() const { return engine::AnalyticsOutbox(data.Path() / "analytics" / "outbox.jsonl"); }
    std::string Environment() const {
        return std::string("TANDLE_ANALYTICS_KEY=") + Key + " TANDLE_ANALYTICS_HOST=" + server.Host() + " ";
    }
    ToolRun Flush() const { return RunCommand(Environment() + Cli + " analytics flush --data-dir " + data.Path().string() + " 2>&1"); }

    // Starts a flush in the background; the caller ends it.
    pid_t StartFlush() const {
        std::vector<std::string> environment{std::string("TANDLE_ANALYTICS_KEY=") + Key, "TANDLE_ANALYTICS_HOST=" + server.Host()};
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        std::vector<char*> envp;
        for (auto& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<std::string> args{Cli, "analytics", "flush", "--data-dir", data.Path().string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        posix_spawn(&pid, Cli.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    static constexpr int Events = 250;  // three batches
    SaveTestFolder data;
    BatchServer server;
};

TEST_F(FlushCommandTest, SendsTheWholeOutboxAndReportsIt) {
    const ToolRun run = Flush();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("sent 250 events in 3 batches to " + server.Host() + "/batch/; 0 refused; 0 left in the outbox"));
    EXPECT_THAT(server.Acknowledged(), SizeIs(Events));
    EXPECT_TRUE(Outbox().ReadAll().empty());
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr(Key)));
}

TEST_F(FlushCommandTest, AFailedBatchStopsTheFlushAndLeavesTheRest) {
    server.Script({Answer(200), Answer(503)});
    const ToolRun run = Flush();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("sent 100 events in 1 batches"));
    EXPECT_THAT(run.output, HasSubstr("150 left in the outbox"));
    EXPECT_THAT(run.output, HasSubstr("a batch was not delivered (HTTP 503); try again later"));
    EXPECT_THAT(Outbox().ReadAll(), SizeIs(150));
}

TEST_F(FlushCommandTest, ARefusedBatchFailsTheFlushAndSaysWhy) {
    for (const int status : {400, 401}) {
        SCOPED_TRACE(status);
        Outbox().Replace("");
        std::string lines;
        for (int i = 0; i < 3; ++i)
            lines += engine::AnalyticsOutbox::ToLine({"uuid-" + std::to_string(i), "EventEnterLevel", {}, "2026-03-07T14:05:09.120Z"}) + "\n";
        Outbox().AppendLines(lines);
        server.Script({Answer(status)});
        const ToolRun run = Flush();
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr("sent 0 events in 0 batches to " + server.Host() + "/batch/; 3 refused; 0 left"));
        EXPECT_THAT(run.output, HasSubstr("the service refused 3 events (HTTP " + std::to_string(status) +
                                          "); check analytics.key and analytics.host"));
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr(Key)));
    }
}

TEST_F(FlushCommandTest, WithoutAKeyNothingIsSent) {
    const ToolRun run = RunCommand("env -u TANDLE_ANALYTICS_KEY -u TANDLE_ANALYTICS_HOST " + Cli +
                                   " analytics flush --data-dir " + data.Path().string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("set TANDLE_ANALYTICS_KEY and TANDLE_ANALYTICS_HOST"));
    EXPECT_THAT(Outbox().ReadAll(), SizeIs(Events));
}

TEST_F(FlushCommandTest, ARunningGameKeepsTheFlushOffItsOutbox) {
    {
        const engine::OutboxLock game(data.Path() / "analytics" / "outbox.jsonl");
        ASSERT_TRUE(game.Held());
        const ToolRun run = Flush();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, HasSubstr("another program (the game or another flush) holds the outbox " +
                                          (data.Path() / "analytics" / "outbox.jsonl").string()));
        EXPECT_TRUE(server.Requests().empty());
    }
    EXPECT_EQ(Flush().exitCode, 0);  // the game has quit
}

TEST_F(FlushCommandTest, AKillWhileSendingLosesNoEventAndRepeatsNoAcknowledgedOne) {
    server.Script({Answer(200), NoAnswer()});  // the first batch is acknowledged, the second hangs
    const pid_t flush = StartFlush();
    ASSERT_GT(flush, 0);
    ASSERT_TRUE(server.WaitForRequests(2));
    ::kill(flush, SIGKILL);
    int status = 0;
    ::waitpid(flush, &status, 0);
    EXPECT_THAT(Outbox().ReadAll(), SizeIs(Events - 100));  // only what was acknowledged left the outbox

    const ToolRun run = Flush();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto acknowledged = server.Acknowledged();
    EXPECT_THAT(acknowledged, SizeIs(Events));
    for (const auto& [uuid, times] : acknowledged) EXPECT_EQ(times, 1) << uuid;
    EXPECT_TRUE(Outbox().ReadAll().empty());
}

}  // namespace
