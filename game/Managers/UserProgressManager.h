#pragma once
// UserProgressManager: holds the progress record of the open save slot and is the only way the game
// changes it. Every change is written to the slot at once, one write per change (a level won is one
// change: its played mark and its statistics). Only the main thread reads and changes the record, so
// no lock guards it. Before a slot has been opened there is no record: changes are refused with a
// warning and queries answer false or -1.
#include <functional>
#include <optional>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/GameProgress.h"

namespace game {

class UserProgressManager : public PersistentMonoSingleton<UserProgressManager> {
public:
    // The record of the open slot; nullptr until the save slots open one.
    const GameProgress* CurrentProgress() const { return currentProgress_ ? &*currentProgress_ : nullptr; }

    // Writes a record into the slot it was opened from; answers whether it was written.
    using SlotWriter = std::function<bool(GameProgress&)>;

    // Makes the record current, then hands its music, sound and colour-blind switches to SettingsManager
    // (all three events are raised, music first). Every later change is written with `writeSlot` (the
    // save slots hand the record with its slot); a record handed without one changes in memory only.
    // Saves nothing.
    void LoadProgress(GameProgress progress, SlotWriter writeSlot = {});
    // Stamps the record's time and writes it into its slot.
    void SaveProgress();

    bool NeedName() const;  // no player name yet
    std::string PlayerName() const;

    // Refuses an empty name (warning "Player name cannot be empty.", false); saves only when it differs.
    bool UpdatePlayerName(const std::string& newName);
    void MarkGuideCompleted();           // saves only when it was not yet set
    void SetBGMEnabled(bool isEnabled);  // the stored switch only; SettingsManager is not touched
    void SetSFXEnabled(bool isEnabled);
    void SetColorBlindMode(bool isEnabled);  // the stored palette switch only, like the two above
    void UpdateVolumeSettings(bool isBGMEnabled, bool isSFXEnabled);

    // Marks the level played (which ends it: a level in progress of that id is dropped in the same
    // save) and, when the category name is not empty, records it as that category's last played level
    // (the level play passes the catalogue's current category).
    void MarkLevelAsPlayed(int levelId, const std::string& categoryName);
    void UnmarkLevelAsPlayed(int levelId);
    bool HasPlayedLevel(int levelId) const;
    void MarkHintAsUnlocked(int levelId);
    void UnmarkHintAsUnlocked(int levelId);
    bool HasUnlockedHint(int levelId) const;
    int GetLastPlayedLevelId(const std::string& category) const;  // -1 when the category has none

    // Counts a level that ended: won with its `guesses`-th guess, or lost. A won level is also marked
    // played under `categoryName` as MarkLevelAsPlayed does, in the same save. A daily level won also
    // extends the streak of days, today being `today` (days since 1970-01-01). A lost level is kept as
    // the level in progress (`failed`, with all its guesses) in the same save, so it comes back failed.
    // Each saves once.
    void RecordLevelWon(int levelId, const std::string& categoryName, int guesses, bool isDaily, std::int32_t today);
    void RecordLevelFailed(const LevelInProgress& failed);
    PlayStatistics Statistics() const;  // empty before a slot is open

    // The level begun and not yet ended (none before a slot is open). Storing it saves; clearing saves
    // only when one was kept.
    LevelInProgress InProgressLevel() const;
    void SaveLevelInProgress(const LevelInProgress& level);
    void ClearLevelInProgress();

private:
    // Applies `change` and saves when it answers true.
    template <class Change>
    void ChangeAndSave(Change&& change) {
        if (!currentProgress_) return WarnNoProgress();
        if (change(*currentProgress_)) SaveProgress();
    }

    template <class Change>
    void ChangeAndSaveAlways(Change&& change) {
        ChangeAndSave([&change](GameProgress& progress) {
            change(progress);
            return true;
        });
    }

    // The query's answer, or `fallback` before a slot is open.
    template <class Query, class Answer>
    Answer Read(Query&& query, Answer fallback) const {
        return currentProgress_ ? query(*currentProgress_) : fallback;
    }

    static void WarnNoProgress();
    static void MarkPlayed(GameProgress& progress, int levelId, const std::string& categoryName);

    std::optional<GameProgress> currentProgress_;
    SlotWriter writeSlot_;
};

}  // namespace game
