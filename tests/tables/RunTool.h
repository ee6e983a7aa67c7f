#pragma once
// RunTool: runs one of the built tools with its arguments and collects its exit code and output
// (stdout and stderr together).
#include <string>
#include <vector>

#include "support/RunCommand.h"

// `tool` is relative to the build folder ("tools/tandle-cook/tandle-cook"); arguments are quoted.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = std::string(TANDLE_BINARY_DIR) + "/" + tool;
    for (const auto& arg : args) command += " '" + arg + "'";
    return RunCommand(command + " 2>&1");
}
