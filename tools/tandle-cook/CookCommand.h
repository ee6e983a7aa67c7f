#pragma once
// CookCommand: one tandle-cook subcommand ("cook", later "preview"). Each file registers itself with
//   static const CookCommand command{"cook", "cook <content dir> <asset dir>", RunCook};
// Run gets the arguments after the subcommand's name and returns the exit code (2 for bad usage).
#include <functional>
#include <map>
#include <string>
#include <vector>

struct CookCommand {
    using Runner = std::function<int(const std::vector<std::string>& args)>;
    CookCommand(std::string name, std::string usage, Runner run);

    std::string usage;
    Runner run;

    static const std::map<std::string, const CookCommand*>& All();
};
