// Pictures written onto a full disk: the built game's --screenshot and a script's shot, onto
// /dev/full (every write fails) and onto a file past the size the system lets the run write (a disk
// that fills part way through). The write fails the run with the reason, and no part-written
// picture is left behind.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FullDiskScreenshotTest : public ::testing::Test {
protected:
    FullDiskScreenshotTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // `limit`: a shell prefix that sets the run's file size cap (writes past it fail with EFBIG).
    ToolRun Game(const std::string& arguments, const std::string& limit = "") const {
        return RunCommand("(" + limit + std::string(TANDLE_BINARY_DIR) + "/app/tandle --headless --size 540x960 --frames 3 --data-dir " +
                          (root / "data").string() + " " + arguments + ") 2>&1; echo \"exit $?\"");
    }

    fs::path root = fs::path(TANDLE_BINARY_DIR) / "test-full-disk" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(FullDiskScreenshotTest, APictureThatCannotBeWrittenWhollyFailsTheRunAndLeavesNoPart) {
    const fs::path script = root / "shot.script";
    std::ofstream(script) << "wait 1\nshot /dev/full\n";
    // The cap in KiB blocks: the log and the save fit under it, a 540x960 screenshot does not.
    const std::string capped = "trap '' XFSZ; ulimit -f 24; ";
    const fs::path file = root / "shot.png";
    const struct {
        const char* what;
        std::string arguments, limit, expected;
    } cases[] = {
        {"--screenshot /dev/full", "--screenshot /dev/full", "", "cannot write screenshot /dev/full: cannot write /dev/full: No space left on device"},
        {"a script's shot /dev/full", "--script " + script.string(), "", "shot /dev/full: not written"},
        {"--screenshot onto a disk that fills", "--screenshot " + file.string(), capped, "cannot write " + file.string() + ": File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Game(c.arguments, c.limit);
        EXPECT_THAT(run.output, HasSubstr(c.expected));
        EXPECT_THAT(run.output, HasSubstr("exit 1\n"));
        EXPECT_FALSE(fs::exists(file));
    }
    const ToolRun written = Game("--screenshot " + file.string());  // room enough: the same picture is written
    EXPECT_THAT(written.output, HasSubstr("exit 0\n"));
    EXPECT_GT(fs::file_size(file), 24u * 1024);
}

}  // namespace
