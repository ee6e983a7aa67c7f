// tandle-cli save: looks into a player's save slots, and brings back a copy kept aside.
//   save list [--data-dir D]                  one line per slot: player name and last played time
//   save show <slot> [--data-dir D] [--json]  one slot's record, played levels and hints as id lists
//   save restore <slot> [<copy>] [--data-dir D]
//                                             without a copy: the copies kept aside of the slot's file
//                                             (damaged, of a newer format, replaced); with one: puts it
//                                             back, the current file kept aside in turn
// The folder is D, else the user's data folder. list and show open the store read-only: a damaged
// file is reported and left where it is.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "TerminalText.h"
#include "game/DataTypes/GameProgress.h"
#include "game/Managers/SavingManager.h"
#include "engine/core/UserDirectories.h"
#include "engine/save/SaveStore.h"
#include "engine/text/Utf.h"

namespace {

struct SaveArgs {
    std::vector<std::string> positional;
    std::string dataDir;
    bool json = false;
};

// Gives nullopt for an unknown option, and also for --data-dir with a missing or empty value,
// which falls through to the "--" test. --json is accepted for every subcommand here; list and
// restore turn it down later.
std::optional<SaveArgs> ParseArgs(const std::vector<std::string>& args) {
    SaveArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") parsed.json = true;
        else if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) parsed.dataDir = args[++i];  // '' is no folder
        else if (args[i].rfind("--", 0) == 0) return std::nullopt;
        else parsed.positional.push_back(args[i]);
    }
    return parsed;
}

// Read-only is set before the folder, so no file in that folder can be reached while the store is
// still writable. Only Restore asks for write access. Logging to stderr is switched on so that the
// store's reports of damaged files reach the user.
void OpenFolder(const SaveArgs& args, bool readOnly = true) {
    engine::Log::SetStderrEnabled(true);
    engine::SaveStore::SetReadOnly(readOnly);
    engine::SaveStore::SetFolder(args.dataDir.empty() ? engine::UserDirectories::Data() : args.dataDir);
}

// The slot number of a command's first argument, or -1 (the message printed) when it is none.
int SlotArgument(const SaveArgs& args, const char* command) {
    // The caller must have made sure there is a first argument; Show and Restore both check the
    // count beforehand.
    const std::string& text = args.positional[0];
    // Exactly one digit is accepted: "2" gives 2, while "02", "-1" and "x" give -1. "7" gets
    // through as 7, and IsValidSlot then refuses it as it does -1.
    const int slot = text.size() == 1 && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : -1;
    if (!game::SavingManager::IsValidSlot(slot)) {
        std::fprintf(stderr, "tandle-cli save %s: '%s' is not a slot number (0 to 3)\n", command, text.c_str());
        return -1;
    }
    return slot;
}

// The space goes in front of every id but the first, so 3, 7 and 12 give "3 7 12" and an empty
// list gives "".
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}

int List(const SaveArgs& args) {
    OpenFolder(args);
    // Slot 0 stands in when no last slot is stored.
    const int last = engine::SaveStore::LoadOr<std::int32_t>(game::SavingManager::LAST_SLOT_KEY, 0);
    std::printf("save folder: %s\n", engine::SaveStore::Folder().c_str());
    for (const auto& [slot, summary] : game::SavingManager::GetAllSlotMetaData()) {
        const char* current = slot == last ? " (last used)" : "";
        // A slot without a summary is still listed. It can carry the "(last used)" mark as well,
        // since that comes from the stored slot number and not from the slot's content.
        if (!summary) std::printf("slot %d: no progress%s\n", slot, current);
        else
            std::printf("slot %d: %s, last played %s%s\n", slot,
                        summary->PlayerName.empty() ? "(no name)" : ForTerminal(summary->PlayerName).c_str(),
                        ForTerminal(summary->LastPlayedTime).c_str(), current);
    }
    return 0;
}

// The level begun and not ended, or null.
nlohmann::json InProgressJson(const game::LevelInProgress& level) {
    // Returned as JSON null, so the "LevelInProgress" key is there in every record.
    if (!level.IsSet()) return nullptr;
    std::vector<std::string> guesses;
    // The guesses are held as UTF-16, while JSON strings must be UTF-8.
    for (const std::u16string& guess : level.GuessList()) guesses.push_back(engine::Utf16ToUtf8(guess));
    return {{"level_id", level.LevelId}, {"category", level.Category}, {"guesses", guesses}, {"hint_states", level.HintStates}, {"retry_count", level.RetryCount}};
}

// The keys taken from GameProgress keep the spelling of its fields, and scripts may depend on
// them. The two bitmaps are turned into lists of ids with SetBits, as PrintRecord does for the
// plain form.
nlohmann::json RecordJson(int slot, const game::GameProgress& progress) {
    return {{"slot", slot},
            {"file", game::SavingManager::GetSaveFileName(slot)},
            {"PlayerName", progress.PlayerName},
            {"LastPlayedTime", progress.LastPlayedTime},
            {"LastPlayedTimestamp", progress.LastPlayedTimestamp},
            {"IsBGMEnabled", progress.IsBGMEnabled},
            {"IsSFXEnabled", progress.IsSFXEnabled},
            {"IsGuideCompleted", progress.IsGuideCompleted},
            {"PlayedLevels", game::GameProgress::SetBits(progress.PlayedLevelBitmap)},
            {"UnlockedHints", game::GameProgress::SetBits(progress.UnlockedHintBitmap)},
            {"LastPlayedLevelPerCategory", progress.LastPlayedLevelPerCategory},
            {"LevelInProgress", InProgressJson(progress.InProgress)}};
}

// Text read from the save goes through ForTerminal before it is printed. The counts in brackets
// are those of the id lists, and the line on the level in progress is left out when there is none.
void PrintRecord(int slot, const game::GameProgress& progress) {
    const auto played = game::GameProgress::SetBits(progress.PlayedLevelBitmap);
    const auto hints = game::GameProgress::SetBits(progress.UnlockedHintBitmap);
    std::printf("slot %d (%s)\n", slot, game::SavingManager::GetSaveFileName(slot).c_str());
    std::printf("player name: %s\n", ForTerminal(progress.PlayerName).c_str());
    std::printf("last played: %s (timestamp %lld)\n", ForTerminal(progress.LastPlayedTime).c_str(),
                static_cast<long long>(progress.LastPlayedTimestamp));
    std::printf("music: %s\nsound effects: %s\n", progress.IsBGMEnabled ? "on" : "off", progress.IsSFXEnabled ? "on" : "off");
    std::printf("tutorial completed: %s\n", progress.IsGuideCompleted ? "yes" : "no");
    std::printf("played levels (%zu): %s\n", played.size(), JoinIds(played).c_str());
    std::printf("unlocked hints (%zu): %s\n", hints.size(), JoinIds(hints).c_str());
    std::printf("last played level per category:");
    for (const auto& [category, levelId] : progress.LastPlayedLevelPerCategory) std::printf(" %s=%d", ForTerminal(category).c_str(), levelId);
    std::printf("\n");
    if (progress.InProgress.IsSet())
        std::printf("level in progress: %d in %s, %d wrong guesses: %s\n", progress.InProgress.LevelId,
                    ForTerminal(progress.InProgress.Category).c_str(), progress.InProgress.RetryCount,
                    ForTerminal(progress.InProgress.Guesses).c_str());
}

// A result of -1 asks RunSave to print the usage. 2 means SlotArgument has already printed its
// message, and 1 that the slot could not be read.
int Show(const SaveArgs& args) {
    if (args.positional.size() != 1) return -1;
    const int slot = SlotArgument(args, "show");
    if (slot < 0) return 2;
    OpenFolder(args);
    const std::string file = game::SavingManager::GetSaveFileName(slot);
    std::optional<game::GameProgress> progress;
    // Loading is tried only when the file exists. A missing file and one that cannot be loaded
    // both leave progress empty and end in the same message.
    if (engine::SaveStore::FileExists(file)) progress = engine::SaveStore::Load<game::GameProgress>(game::SavingManager::ProgressKey, file);
    if (!progress) {
        std::fprintf(stderr, "tandle-cli save show: slot %d has no readable progress in %s\n", slot,
                     engine::SaveStore::Folder().c_str());
        return 1;
    }
    if (args.json) std::printf("%s\n", RecordJson(slot, *progress).dump(2).c_str());
    else PrintRecord(slot, *progress);
    return 0;
}

// Having no copies is an ordinary answer: it prints a count of 0 and returns 0, without the hint
// on how to put one back.
int ListKeptCopies(int slot, const std::string& file) {
    const auto copies = engine::SaveStore::KeptCopies(file);
    std::printf("slot %d (%s): %zu kept cop%s in %s\n", slot, file.c_str(), copies.size(), copies.size() == 1 ? "y" : "ies",
                engine::SaveStore::Folder().c_str());
    for (const auto& copy : copies) std::printf("  %s\n", copy.c_str());
    if (!copies.empty()) std::printf("put one back with: tandle-cli save restore %d <copy>\n", slot);
    return 0;
}

int Restore(const SaveArgs& args) {
    // --json is turned down here because ParseArgs lets it through. -1 makes RunSave print the
    // usage.
    if (args.positional.empty() || args.positional.size() > 2 || args.json) return -1;
    const int slot = SlotArgument(args, "restore");
    if (slot < 0) return 2;
    // The store is opened for writing here, even when the command goes on to do no more than list
    // the copies.
    OpenFolder(args, false);
    const std::string file = game::SavingManager::GetSaveFileName(slot);
    if (args.positional.size() == 1) return ListKeptCopies(slot, file);
    // An empty text from the store means success; anything else is the reason, which is shown to
    // the user.
    if (const std::string error = engine::SaveStore::Restore(file, args.positional[1]); !error.empty()) {
        std::fprintf(stderr, "tandle-cli save restore: slot %d not restored: %s\n", slot, error.c_str());
        return 1;
    }
    std::printf("slot %d restored from %s\n", slot, args.positional[1].c_str());
    return 0;
}

int RunSave(const std::vector<std::string>& args) {
    // The first argument names the action and only the rest is parsed, so "save --json show 1"
    // ends in the usage message. The test for empty comes first because begin() + 1 is not valid
    // on an empty list.
    const auto parsed = args.empty() ? std::nullopt : ParseArgs({args.begin() + 1, args.end()});
    // Stays -1 when the arguments did not parse or no action matched, so these cases share the
    // usage message with the -1 returned by Show and Restore.
    int result = -1;
    // list takes neither a slot nor --json, and both are checked here because List has no way of
    // refusing them.
    if (parsed && args[0] == "list" && parsed->positional.empty() && !parsed->json) result = List(*parsed);
    else if (parsed && args[0] == "show") result = Show(*parsed);
    else if (parsed && args[0] == "restore") result = Restore(*parsed);
    // Results from 0 up are exit codes whose output has already been printed, so the usage is not
    // added to them.
    if (result >= 0) return result;
    std::fprintf(stderr,
                 "usage: tandle-cli save list [--data-dir D]\n"
                 "       tandle-cli save show <slot> [--data-dir D] [--json]\n"
                 "       tandle-cli save restore <slot> [<copy>] [--data-dir D]\n");
    return 2;
}

const CliCommand command{"save",
                         "save list [--data-dir D] | save show <slot> [--data-dir D] [--json] | "
                         "save restore <slot> [<copy>] [--data-dir D]",
                         RunSave};

}  // namespace
