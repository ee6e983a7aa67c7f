// tandle-cli play: plays through the game's real managers headless, one step after another, and
// prints one JSON line per step with its outcome. Saves and the analytics outbox are written in the
// data folder as the game writes them. Beside a game running on the same data folder it refuses to
// play: the game keeps the outbox in memory and rewrites it, so events appended by another program
// would be lost.
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

#include "CliCommand.h"
#include "PlaySession.h"
#include "game/Managers/PosthogManager.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/OutboxLock.h"

namespace {

constexpr const char* Usage =
    "play [--data-dir D] [--asset-dir A] STEP...   steps: --start main|daily, --level-index N, --guess TEXT, "
    "--hint STAGE:POS, --reveal, --rate good|normal|bad, --next, --menu";

struct PlayOptions {
    std::string dataDir;
    std::string assetDir = TANDLE_DEFAULT_ASSET_DIR;
    std::vector<PlayStep> steps;
};

// from_chars skips no spaces and accepts no plus sign, and the end check refuses trailing text
// such as "12a". "-5" is parsed but fails the last test; "" and numbers too large for an int come
// back as errors.
bool IsWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// What is wrong with the step's value, or "" when it is fine.
std::string CheckValue(const PlayStep& step) {
    // Checks the form of the value, not whether the game will accept it. A level index past the
    // end or a guess of the wrong length passes here and is answered when PlaySession runs the
    // step.
    const std::string& v = step.value;
    if (step.option == "--start" && v != "main" && v != "daily") return "the category is main or daily";
    if (step.option == "--level-index" && !IsWholeNumber(v)) return "N is a level index from 0";
    if (step.option == "--rate" && v != "good" && v != "normal" && v != "bad") return "the rating is good, normal or bad";
    if (step.option == "--guess" && v.empty()) return "the guess is empty";
    // The text is split at the first colon, so in "0:1:2" the second part is "1:2" and is refused.
    // PlaySession::Run relies on this check and ignores the result when it parses the pair again.
    if (step.option == "--hint") {
        const auto colon = v.find(':');
        if (colon == std::string::npos || !IsWholeNumber(v.substr(0, colon)) || !IsWholeNumber(v.substr(colon + 1)))
            return "STAGE:POS are two whole numbers, such as 0:1";
        // Compares the text, not the number, so "00:1" is refused although "00" is a whole number.
        if (v.substr(0, colon) != "0" && v.substr(0, colon) != "1") return "STAGE is 0 (uncover the reading) or 1 (the character)";
    }
    return "";
}

void BadUsage(const std::string& what) {
    std::fprintf(stderr, "tandle-cli play: %s\nusage: tandle-cli %s\n", what.c_str(), Usage);
}

// Reads and checks the whole command line before anything is played, so a mistake in the fifth
// step cannot leave the first four already written to the save.
std::optional<PlayOptions> ParseOptions(const std::vector<std::string>& args) {
    // A new step must be listed in one of these sets, handled in PlaySession::Run and, if its
    // value is restricted, checked in CheckValue. The two folder options are left out because they
    // are not steps.
    static const std::set<std::string> withValue{"--start", "--level-index", "--guess", "--hint", "--rate"};
    static const std::set<std::string> withoutValue{"--reveal", "--next", "--menu"};
    PlayOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const bool takesValue = withValue.count(name) || name == "--data-dir" || name == "--asset-dir";
        if (!takesValue && !withoutValue.count(name)) {
            BadUsage("unknown step '" + name + "'");
            return std::nullopt;
        }
        if (takesValue && i + 1 >= args.size()) {
            BadUsage(name + " needs a value");
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--guess --next" guesses the text
        // "--next".
        const std::string value = takesValue ? args[++i] : "";
        if (name == "--data-dir" && value.empty()) {  // would be the player's own folders, not the one meant
            BadUsage("--data-dir needs a folder, not an empty path");
            return std::nullopt;
        }
        // The folders may be given between steps but hold for the whole run, and the last one
        // given counts.
        if (name == "--data-dir") options.dataDir = value;
        else if (name == "--asset-dir") options.assetDir = value;
        else options.steps.push_back({name, value});
    }
    // Numbers count steps only, from 1: in "--data-dir D --start main --rate fine" the bad rating
    // is step 2.
    for (std::size_t i = 0; i < options.steps.size(); ++i)
        if (const std::string wrong = CheckValue(options.steps[i]); !wrong.empty()) {
            BadUsage("step " + std::to_string(i + 1) + " '" + options.steps[i].Text() + "': " + wrong);
            return std::nullopt;
        }
    if (options.steps.empty()) {
        BadUsage("no steps given");
        return std::nullopt;
    }
    return options;
}

int RunPlay(const std::vector<std::string>& args) {
    const auto options = ParseOptions(args);
    if (!options) return 2;
    // Has to come before OutboxFile() is asked for, so that the lock tested below is the one of
    // the chosen folder.
    engine::UserDirectories::SetOverride(options->dataDir);
    // The claim lives only as long as this if statement, so it is given up again before the
    // session starts the game's own managers.
    if (const engine::OutboxLock claim(game::PosthogManager::OutboxFile()); claim.HeldElsewhere()) {
        std::fprintf(stderr,
                     "tandle-cli play: the game (or a flush) is running on this data folder: its analytics outbox %s is "
                     "in use; close it and try again\n",
                     game::PosthogManager::OutboxFile().c_str());
        return 1;
    }
    // Log lines are kept off stderr because the session captures them: those from start-up are
    // printed below, and those of a step go into its "messages".
    engine::Log::SetStderrEnabled(false);
    PlaySession session(options->assetDir);
    for (const auto& message : session.StartupMessages()) std::fprintf(stderr, "tandle-cli play: %s\n", message.c_str());
    for (std::size_t i = 0; i < options->steps.size(); ++i) {
        nlohmann::ordered_json outcome;
        std::string error;
        // A move the game turns down still returns true and shows "accepted": false, and play goes
        // on. False means the step could not be run at all; the lines already printed stay valid
        // and their steps stay played.
        if (!session.Run(options->steps[i], outcome, error)) {
            std::fprintf(stderr, "tandle-cli play: step %zu '%s': %s\n", i + 1, options->steps[i].Text().c_str(),
                         error.c_str());
            return 2;
        }
        // The step's text is repeated in the outcome, so a guess with broken UTF-8 would make a
        // strict dump throw.
        std::printf("%s\n", outcome.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
        // Flushed after each step, so a program reading through a pipe gets every line as soon as
        // its step is done.
        std::fflush(stdout);
    }
    return 0;
}

const CliCommand command{"play", Usage, RunPlay};

}  // namespace
