#pragma once
// RunCommand: runs a shell command line and collects its exit code and what it printed on stdout
// (add 2>&1 to the command for stderr too).
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

inline ToolRun RunCommand(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
