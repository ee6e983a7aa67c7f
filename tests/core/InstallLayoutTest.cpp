// Where an installed or a built program finds its data.
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/InstallLayout.h"

namespace {

namespace fs = std::filesystem;

// Builds a throwaway install tree for each test, with usr/games for the executable and
// usr/share/tandle for the data.
class InstallLayoutTest : public ::testing::Test {
protected:
    InstallLayoutTest() {
        std::string pattern = (fs::temp_directory_path() / "tandle-layout-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, so it needs the
        // string's own writable buffer.
        root_ = ::mkdtemp(pattern.data());
        fs::create_directories(root_ / "usr/games");
        fs::create_directories(root_ / "usr/share/tandle");
    }
    ~InstallLayoutTest() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(InstallLayoutTest, InstalledFolderWhenItHoldsTheMarkerElseTheBuildFolder) {
    std::ofstream(root_ / "usr/share/tandle/catalogue.json") << "{}";
    const fs::path games = root_ / "usr/games";
    struct Case {
        const char* what;
        fs::path executableFolder;
        fs::path installed;
        fs::path marker;
        fs::path expected;
    };
    // The three middle rows each break one condition and must yield the build folder. The last
    // passes an empty marker, so the existing folder itself is enough.
    const Case cases[] = {
        {"installed beside the executable", games, "../share/tandle", "catalogue.json", root_ / "usr/share/tandle"},
        {"installed folder without the marker", games, "../share/tandle", "missing.json", "/build/assets"},
        {"no installed folder", games, "../share/elsewhere", "catalogue.json", "/build/assets"},
        {"executable folder unknown", "", "../share/tandle", "catalogue.json", "/build/assets"},
        {"a folder as its own marker", games, "../share/tandle", "", root_ / "usr/share/tandle"},
    };
    // Path equality compares elements and not files, so usr/games/../share/tandle has to come back
    // with the ".." resolved to match.
    for (const Case& c : cases)
        EXPECT_EQ(engine::InstallLayout::Find(c.executableFolder, c.installed, "/build/assets", c.marker), c.expected)
            << c.what;
}

TEST(InstallLayout, ExecutableFolderIsTheRunningTestsFolder) {
    EXPECT_EQ(engine::InstallLayout::ExecutableFolder(), fs::path(TANDLE_BINARY_DIR) / "tests");
}

}  // namespace
