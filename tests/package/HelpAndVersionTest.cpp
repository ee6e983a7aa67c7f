// --help and --version of the game and both tools: usage or version on stdout, exit code 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "support/RunCommand.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The name is also what the program must call itself in its usage and version lines.
struct Program {
    const char* name;
    const char* path;  // below the build folder
};

const Program Programs[] = {
    {"tandle", "app/tandle"},
    {"tandle-cli", "tools/tandle-cli/tandle-cli"},
    {"tandle-cook", "tools/tandle-cook/tandle-cook"},
};

std::string Built(const Program& program) { return std::string(TANDLE_BINARY_DIR) + "/" + program.path; }

TEST(HelpAndVersion, HelpPrintsTheUsageAndVersionTheVersion) {
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.name);
        // With stderr discarded, the text compared can only have come from stdout.
        const ToolRun help = RunCommand(Built(program) + " --help 2>/dev/null");
        EXPECT_EQ(help.exitCode, 0);
        // The closing space keeps the names apart: "Usage: tandle-cli" does not pass for "Usage:
        // tandle ".
        EXPECT_THAT(help.output, StartsWith(std::string("Usage: ") + program.name + " "));
        EXPECT_THAT(help.output, HasSubstr("--version"));
        const ToolRun version = RunCommand(Built(program) + " --version 2>/dev/null");
        EXPECT_EQ(version.exitCode, 0);
        // Compared whole, so an extra line or a missing newline fails.
        EXPECT_EQ(version.output, std::string(program.name) + " " + engine::Application::Version() + "\n");
    }
}

TEST(HelpAndVersion, AnUnknownOptionIsStillRefusedWithTheUsageOnStderr) {
    for (const Program& program : Programs) {
        SCOPED_TRACE(program.name);
        // The order of the redirections counts: stderr is first joined to the captured stdout,
        // then stdout alone goes to /dev/null. The other way round both would be dropped.
        const ToolRun run = RunCommand(Built(program) + " --no-such-option 2>&1 >/dev/null");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.output, HasSubstr("--no-such-option"));
        EXPECT_THAT(run.output, HasSubstr(std::string("Usage: ") + program.name));
    }
}

}  // namespace
