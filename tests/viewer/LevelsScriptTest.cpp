// The tandle executable started on the level viewer (the developer scene "Levels"), over the cooked
// content and a fresh save: tests/fixtures/viewer/levels.script plays it offscreen and in a window
// under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/XvfbLauncher.h"

namespace {

const std::string Script = std::string(TANDLE_FIXTURE_DIR) + "/viewer/levels.script";

// Runs the game with the script in a fresh work folder (the save lives there too); its exit code.
int PlayLevels(const std::string& workDir, const std::string& launcher, const std::string& hostOption) {
    std::filesystem::remove_all(workDir);
    std::filesystem::create_directories(workDir);
    const std::string command = "cd '" + workDir + "' && " + launcher + " '" + TANDLE_BINARY_DIR + "/app/tandle' " +
                                hostOption + " --scene Levels --script '" + Script + "' --data-dir data >run.log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectShots(const std::string& workDir) {
    for (const char* shot : {"levels-main.png", "levels-daily.png"})
        EXPECT_TRUE(std::filesystem::exists(workDir + "/" + shot)) << shot;
}

}  // namespace

TEST(LevelsScript, PlaysOffscreen) {
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/levels-script/offscreen";
    EXPECT_EQ(PlayLevels(dir, "", "--headless"), 0) << "see " << dir << "/run.log";
    ExpectShots(dir);
}

TEST(LevelsScript, PlaysInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/packages-test.txt has it)";
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/levels-script/window";
    EXPECT_EQ(PlayLevels(dir, XvfbLauncher(), ""), 0)
        << "see " << dir << "/run.log";
    ExpectShots(dir);
}
