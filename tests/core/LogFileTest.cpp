// The log file: lines are appended, and programs the game starts (a browser through xdg-open) do not
// inherit its descriptor.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// The descriptor of this process that has `path` open, or -1.
int DescriptorOf(const fs::path& path) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path(), ec) == path) return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST(LogFile, AppendsLinesAndIsClosedOnExec) {
    const fs::path path = fs::path(TANDLE_BINARY_DIR) / "test-log" / "tandle.log";
    fs::remove_all(path.parent_path());
    engine::Log::SetStderrEnabled(false);
    ASSERT_TRUE(engine::Log::OpenFile(path.string()));
    engine::Log::Info("first");
    engine::Log::Error("second");

    const int fd = DescriptorOf(fs::canonical(path));
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);

    engine::Log::OpenFile("");
    EXPECT_EQ(DescriptorOf(fs::canonical(path)), -1);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[INFO] first\n[ERROR] second\n");
}

}  // namespace
