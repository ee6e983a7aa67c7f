// tandle-cook: turns the content sources (content/) into the asset folder the game loads.
//   tandle-cook cook <content dir> <asset dir>     validate everything, then write the asset folder
// Further subcommands register themselves as tandle-cli's do (tools/tandle-cli/CliCommand.h).
#include <cstdio>

#include "CliCommand.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: tandle-cook <command> [options]\ncommands:\n");
    for (const auto& [name, command] : CliCommand::All()) std::fprintf(stderr, "  %s\n", command->usage.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    auto it = CliCommand::All().find(argv[1]);
    if (it == CliCommand::All().end()) {
        std::fprintf(stderr, "tandle-cook: unknown command '%s'\n", argv[1]);
        return Usage();
    }
    return it->second->run({argv + 2, argv + argc});
}
