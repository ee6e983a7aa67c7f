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
    // The usage text of `program`, one line per subcommand, then `summary`: the --help output and
    // the source of the manual page.
    static std::string Usage(const char* program, const char* summary);
    // Runs the subcommand named by argv[1]. --help prints the usage, --version the version, both
    // returning 0; with no known subcommand prints the usage on stderr and returns 2.
    static int Dispatch(const char* program, const char* summary, int argc, char** argv);
};
