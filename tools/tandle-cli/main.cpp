// tandle-cli: tools for level designers and maintainers, one subcommand per file.
#include <cstdio>

#include "CliCommand.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: tandle-cli <command> [options]\ncommands:\n");
    for (const auto& [name, command] : CliCommand::All()) std::fprintf(stderr, "  %s\n", command->usage.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    auto it = CliCommand::All().find(argv[1]);
    if (it == CliCommand::All().end()) {
        std::fprintf(stderr, "tandle-cli: unknown command '%s'\n", argv[1]);
        return Usage();
    }
    return it->second->run({argv + 2, argv + argc});
}
