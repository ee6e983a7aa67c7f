// The tandle executable on odd command lines: each ends promptly with a clear exit code and message.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Ended {
    int exitCode;
    std::string output;   // stdout and stderr
};

// The arguments go to the shell unquoted, so it splits them into words and turns '' into an empty
// argument. The cd makes relative paths such as a-folder, and the log itself, resolve in workDir,
// which must exist. Each run overwrites run.log, so the output belongs to that run alone. An
// abnormal end of the shell gives -1, which matches no expected code.
Ended RunGame(const fs::path& workDir, const std::string& arguments) {
    const std::string command = "cd '" + workDir.string() + "' && '" + TANDLE_BINARY_DIR +
                                "/app/tandle' --headless --data-dir data " + arguments + " >run.log 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(workDir / "run.log");
    std::stringstream text;
    text << log.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(OddCommandLines, AreRefusedOrFailWithTheReason) {
    const fs::path dir = fs::path(TANDLE_BINARY_DIR) / "odd-command-lines";
    fs::remove_all(dir);
    fs::create_directories(dir / "a-folder");
    ::mkfifo((dir / "a-fifo").c_str(), 0600);
    // Exit code 2 goes with a bad option value, 1 with a script that cannot be read. Opening a
    // FIFO that has no writer blocks, so that case also shows the game looks at the file's type
    // before reading.
    const struct {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--frames 0", 2, "--frames needs a whole number of at least 1, not '0'"},
        {"--frames -1", 2, "--frames needs a whole number of at least 1, not '-1'"},
        {"--script a-folder", 1, "cannot read the script a-folder: it is a folder, not a file"},
        {"--script a-fifo", 1, "cannot read the script a-fifo: it is a FIFO"},
        {"--script nowhere.script", 1, "cannot read the script nowhere.script: it does not exist"},
        {"--screenshot ''", 2, "--screenshot needs a path, not an empty one"},
        {"--frame-log ''", 2, "--frame-log needs a path, not an empty one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Ended run = RunGame(dir, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
