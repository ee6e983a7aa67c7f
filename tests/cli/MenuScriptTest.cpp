// The tandle executable as a player starts it: the menu comes first, and its main button starts the
// main levels, which the analytics outbox records.
#include <gmock/gmock.h>

#include <filesystem>

#include "save/SaveTestFolder.h"
#include "tables/RunTool.h"

namespace {

using ::testing::HasSubstr;

TEST(MenuScript, TheMenuStartsTheMainLevels) {
    SaveTestFolder data;
    const ToolRun game = RunTool("app/tandle", {"--headless", "--data-dir", data.Path().string(), "--script",
                                                std::string(TANDLE_FIXTURE_DIR) + "/menu/start.script"});
    ASSERT_EQ(game.exitCode, 0) << game.output;
    EXPECT_THAT(game.output, HasSubstr("[PosthogManager] Posthog initialized"));
    const ToolRun shown = RunTool("tools/tandle-cli/tandle-cli", {"analytics", "show", "--data-dir", data.Path().string()});
    EXPECT_THAT(shown.output, HasSubstr("EventEnterLevel level_id=0 level_count=0 source=\"Main\""));
}

}  // namespace
