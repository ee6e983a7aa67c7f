#pragma once
// RunTool: runs one of the built tools with its arguments and collects its exit code and output
// (stdout and stderr together).
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// `tool` is relative to the build folder ("tools/tandle-cook/tandle-cook"); arguments are quoted.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = std::string(TANDLE_BINARY_DIR) + "/" + tool;
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
