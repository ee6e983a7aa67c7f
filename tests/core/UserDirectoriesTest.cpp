/*
 * The folder lookups are driven through environment variables, which belong to the whole process
 * and are set or unset before the calls they matter to. The first test checks the order of
 * sources: an absolute XDG path, then the default below HOME, with the override before both. The
 * second puts a real user-dirs.dirs and then a FIFO in the same place, so Pictures() must look at
 * the file again on each call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/UserDirectories.h"

namespace {

TEST(UserDirectoriesTest, XdgVariablesHomeFallbackAndOverride) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(engine::UserDirectories::Data(), "/xdg/data/tandle");
    EXPECT_EQ(engine::UserDirectories::State(), "/home/player/.local/state/tandle") << "relative XDG paths are ignored";
    EXPECT_EQ(engine::UserDirectories::Config(), "/home/player/.config/tandle");
    engine::UserDirectories::SetOverride("/tmp/run");
    EXPECT_EQ(engine::UserDirectories::Data(), "/tmp/run");
    EXPECT_EQ(engine::UserDirectories::State(), "/tmp/run");
    engine::UserDirectories::SetOverride("");
}

// The pictures folder from user-dirs.dirs; a FIFO in its place (nothing ever writes to it) is passed
// over for the fallback rather than waited on.
TEST(UserDirectoriesTest, PicturesComeFromUserDirsUnlessItIsNoRegularFile) {
    const std::filesystem::path config = std::filesystem::path(::testing::TempDir()) / "tandle-user-dirs";
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config);
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // Pictures() reads it.
    std::ofstream(config / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(engine::UserDirectories::Pictures(), "/home/player/Bilder");
    std::filesystem::remove(config / "user-dirs.dirs");
    // An assertion, because with nothing in place the fallback below would also be expected and
    // the FIFO would go untested.
    ASSERT_EQ(::mkfifo((config / "user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(engine::UserDirectories::Pictures(), "/home/player/Pictures");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config);
}

}  // namespace
