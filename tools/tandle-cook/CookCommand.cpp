/*
 * Keeps commands by name in a function-local static map, which exists as soon as the first static
 * command in any file registers itself.
 */
#include "CookCommand.h"

namespace {
std::map<std::string, const CookCommand*>& Registry() {
    static std::map<std::string, const CookCommand*> commands;
    return commands;
}
}  // namespace

CookCommand::CookCommand(std::string name, std::string usage_, Runner run_) : usage(std::move(usage_)), run(std::move(run_)) {
    // A later command with the same name replaces the earlier one.
    Registry()[std::move(name)] = this;
}

const std::map<std::string, const CookCommand*>& CookCommand::All() { return Registry(); }
