// tandle-cook: turns the content sources (content/) into the asset folder the game loads.
//   tandle-cook cook <content dir> <asset dir>     validate everything, then write the asset folder
// Further subcommands register themselves as tandle-cli's do (tools/tandle-cli/CliCommand.h).
#include "CliCommand.h"

int main(int argc, char** argv) {
    return CliCommand::Dispatch("tandle-cook", "Checks the content sources and cooks them into the asset folder the game loads.",
                                argc, argv);
}
