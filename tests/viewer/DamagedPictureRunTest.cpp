// The built game on an asset folder whose first level picture is damaged (a chunk length with one
// flipped bit): the level shows its placeholder, the run ends, and a quit signal ends a run at once.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DamagedPictureRunTest : public ::testing::Test {
protected:
    // The cooked assets, linked one by one, with a damaged copy of level 0's reference picture.
    void SetUp() override {
        root = fs::path(TANDLE_BINARY_DIR) / "test-damaged-picture" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        const fs::path cooked = fs::path(TANDLE_BINARY_DIR) / "assets";
        fs::create_directories(Assets() / "Pictures");
        for (const auto& entry : fs::directory_iterator(cooked))
            if (entry.path().filename() != "Pictures") fs::create_symlink(entry.path(), Assets() / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(cooked / "Pictures"))
            fs::create_symlink(entry.path(), Assets() / "Pictures" / entry.path().filename());
        const fs::path picture = Assets() / "Pictures/img_level_00000_ref.png";
        std::ifstream in(cooked / "Pictures/img_level_00000_ref.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        fs::remove(picture);
        bytes.replace(33, 4, std::string("\x20\x00\x00\x06", 4));  // the chunk after IHDR: 536870918 bytes
        std::ofstream(picture, std::ios::binary) << bytes;
    }

    fs::path Assets() const { return root / "assets"; }
    std::string Game(const std::string& arguments) const {
        return std::string(TANDLE_BINARY_DIR) + "/app/tandle --headless --scene Levels --asset-dir " + Assets().string() +
               " --data-dir " + (root / "data").string() + " " + arguments;
    }
    std::string LogText() const {
        std::ifstream in(root / "data" / "tandle.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
};

TEST_F(DamagedPictureRunTest, TheLevelShowsItsPlaceholderAndTheRunEnds) {
    // `timeout` ends a hang in the test's own time (the kill is an exit code of 137).
    const ToolRun run = RunCommand("timeout -s KILL 120 " + Game("--frames 30") + " >/dev/null 2>&1; echo $?");
    EXPECT_EQ(run.output, "0\n");
    const std::string log = LogText();
    EXPECT_THAT(log, HasSubstr("chunk bKGD at byte 33 declares 536870918 bytes"));
    EXPECT_THAT(log, HasSubstr("Failed to load reference image for level 0"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("libpng")));
}

TEST_F(DamagedPictureRunTest, AQuitSignalEndsALongRunAsAQuitDoes) {
    // SIGTERM after two seconds of a run that would last for hours: the game's own exit code, 0 for a
    // quit; a run that ignored the signal is killed a minute later (137), one killed by it shows 143.
    const ToolRun run = RunCommand("timeout --preserve-status -s TERM -k 60 2 " + Game("--frames 100000000") +
                                   " >/dev/null 2>&1; echo $?");
    EXPECT_EQ(run.output, "0\n");
    EXPECT_THAT(LogText(), HasSubstr("Quitting: Terminated received"));
}

}  // namespace
