#pragma once
// CliCommand: one tandle-cli subcommand. Each subcommand file registers itself with a static
//   static CliCommand command{"score", "score --answer A --guess G [--json]", RunScore};
// Run gets the arguments after the subcommand's name and returns the exit code (2 for bad usage).
#include <functional>
#include <map>
#include <string>
#include <vector>

struct CliCommand {
    using Runner = std::function<int(const std::vector<std::string>& args)>;
    CliCommand(std::string name, std::string usageText, Runner runner);

    std::string usage;
    Runner run;

    static const std::map<std::string, const CliCommand*>& All();
    // Runs the subcommand named by argv[1]; prints the usage of all and returns 2 when there is none.
    static int Dispatch(const char* program, int argc, char** argv);
};
