/*
 * Checks how the data, state and config folders follow from environment variables, the home folder
 * and an override, in one test whose steps build on process-wide settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/UserDirectories.h"

namespace {

TEST(UserDirectoriesTest, XdgVariablesHomeFallbackAndOverride) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    // Unset, so Config has to fall back to the folder below HOME.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(engine::UserDirectories::Data(), "/xdg/data/tandle");
    EXPECT_EQ(engine::UserDirectories::State(), "/home/player/.local/state/tandle") << "relative XDG paths are ignored";
    EXPECT_EQ(engine::UserDirectories::Config(), "/home/player/.config/tandle");
    engine::UserDirectories::SetOverride("/tmp/run");
    EXPECT_EQ(engine::UserDirectories::Data(), "/tmp/run");
    EXPECT_EQ(engine::UserDirectories::State(), "/tmp/run");
    engine::UserDirectories::SetOverride("");
}

}  // namespace
