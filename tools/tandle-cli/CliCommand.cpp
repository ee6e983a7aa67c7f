#include "CliCommand.h"

namespace {
std::map<std::string, const CliCommand*>& Registry() {
    static std::map<std::string, const CliCommand*> commands;
    return commands;
}
}  // namespace

CliCommand::CliCommand(std::string name, std::string usage_, Runner run_)
    : usage(std::move(usage_)), run(std::move(run_)) {
    Registry()[std::move(name)] = this;
}

const std::map<std::string, const CliCommand*>& CliCommand::All() { return Registry(); }
