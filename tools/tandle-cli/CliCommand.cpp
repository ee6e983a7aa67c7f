/*
 * Fills a process-wide map of subcommands while static objects are constructed, then hands the
 * command line to one of them. Usage and Dispatch read that map through All, so the help text and
 * the lookup cannot disagree.
 */
#include "CliCommand.h"

#include <cstdio>
#include <string_view>

#include "engine/core/Application.h"

namespace {
// A function-local static is built on first call, so a command constructed in another source file
// can register whatever the order of static initialisation.
std::map<std::string, const CliCommand*>& Registry() {
    static std::map<std::string, const CliCommand*> commands;
    return commands;
}
}  // namespace

CliCommand::CliCommand(std::string name, std::string usageText, Runner runner)
    : usage(std::move(usageText)), run(std::move(runner)) {
    // The map holds a bare pointer, so the command must outlive each lookup; a second command of
    // the same name replaces the first.
    Registry()[std::move(name)] = this;
}

const std::map<std::string, const CliCommand*>& CliCommand::All() { return Registry(); }

std::string CliCommand::Usage(const char* program, const char* summary) {
    std::string text;
    for (const auto& [name, command] : All())
        text += (text.empty() ? "Usage: " : "  or:  ") + std::string(program) + " " + command->usage + "\n";
    text += std::string("  or:  ") + program + " --help | --version\n" + summary + "\n\n" +
            "Options:\n"
            "  --help     print this help and exit\n"
            "  --version  print the version and exit\n";
    return text;
}

int CliCommand::Dispatch(const char* program, const char* summary, int argc, char** argv) {
    const std::string_view first = argc >= 2 ? argv[1] : "";
    if (first == "--help") {
        std::fputs(Usage(program, summary).c_str(), stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("%s %s\n", program, engine::Application::Version().c_str());
        return 0;
    }
    auto it = All().find(std::string(first));
    // Skips the program and the subcommand name: "play --menu" runs play with {"--menu"}.
    if (it != All().end()) return it->second->run({argv + 2, argv + argc});
    if (argc >= 2) std::fprintf(stderr, "%s: unknown command '%s'\n", program, argv[1]);
    std::fputs(Usage(program, summary).c_str(), stderr);
    return 2;
}
