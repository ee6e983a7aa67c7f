#include "CliCommand.h"

#include <cstdio>

namespace {
std::map<std::string, const CliCommand*>& Registry() {
    static std::map<std::string, const CliCommand*> commands;
    return commands;
}
}  // namespace

CliCommand::CliCommand(std::string name, std::string usageText, Runner runner)
    : usage(std::move(usageText)), run(std::move(runner)) {
    Registry()[std::move(name)] = this;
}

const std::map<std::string, const CliCommand*>& CliCommand::All() { return Registry(); }

int CliCommand::Dispatch(const char* program, int argc, char** argv) {
    auto it = argc >= 2 ? All().find(argv[1]) : All().end();
    if (it != All().end()) return it->second->run({argv + 2, argv + argc});
    if (argc >= 2) std::fprintf(stderr, "%s: unknown command '%s'\n", program, argv[1]);
    std::fprintf(stderr, "usage: %s <command> [options]\ncommands:\n", program);
    for (const auto& [name, command] : All()) std::fprintf(stderr, "  %s\n", command->usage.c_str());
    return 2;
}
