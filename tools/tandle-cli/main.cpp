// tandle-cli: tools for level designers and maintainers, one subcommand per file.
#include "CliCommand.h"

int main(int argc, char** argv) {
    return CliCommand::Dispatch("tandle-cli", "Scores guesses and looks into cooked tables and save slots.", argc, argv);
}
