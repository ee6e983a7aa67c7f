// tandle-cli version: prints the version of the tools and the game.
#include <cstdio>

#include "CliCommand.h"
#include "engine/core/Application.h"

namespace {
int RunVersion(const std::vector<std::string>&) {
    std::printf("tandle %s\n", engine::Application::Version().c_str());
    return 0;
}
const CliCommand command{"version", "version", RunVersion};
}  // namespace
