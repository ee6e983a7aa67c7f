/*
 * Holds the open slot's record in memory and turns game events into edits of it. A setter passes
 * its edit to ChangeAndSave or ChangeAndSaveAlways, which runs it on the record at once and then
 * calls SaveProgress, which hands the whole record to the slot's writer. Queries go through Read
 * or test the record themselves, and fall back to a default while no record is loaded.
 * LoadProgress has to come first, since edits made before it are dropped.
 */
#include "game/Managers/UserProgressManager.h"

#include "game/Managers/SettingsManager.h"

namespace game {

void UserProgressManager::LoadProgress(GameProgress progress, SlotWriter writeSlot) {
    // Record and writer are both replaced before the switches are set, so a listener to the
    // settings events that asks for progress already sees the new slot. Without a SettingsManager
    // the record is still loaded.
    currentProgress_ = std::move(progress);
    writeSlot_ = std::move(writeSlot);
    auto* settings = SettingsManager::Instance();
    if (!settings) return;
    settings->SetBGMEnabled(currentProgress_->IsBGMEnabled);
    settings->SetSFXEnabled(currentProgress_->IsSFXEnabled);
    settings->SetColorBlindMode(currentProgress_->IsColorBlindMode);
}

void UserProgressManager::SaveProgress() {
    if (!currentProgress_) return WarnNoProgress();
    currentProgress_->UpdatePlayedTime();
    // The writer's answer is not used. After a failed write the change stays in memory, and
    // because the whole record is handed over each time, the next successful save carries it too.
    if (writeSlot_) writeSlot_(*currentProgress_);
}

// No open record counts as needing a name, just like an empty one.
bool UserProgressManager::NeedName() const { return !currentProgress_ || currentProgress_->PlayerName.empty(); }

std::string UserProgressManager::PlayerName() const { return currentProgress_ ? currentProgress_->PlayerName : ""; }

bool UserProgressManager::UpdatePlayerName(const std::string& newName) {
    if (newName.empty()) {
        engine::Log::Warning("Player name cannot be empty.");
        return false;
    }
    bool stored = false;
    ChangeAndSave([&](GameProgress& progress) {
        // Set as soon as the edit runs, so the answer is true for an unchanged name as well,
        // though nothing is saved then. It stays false when no record is open, and it does not
        // tell whether the write succeeded.
        stored = true;
        if (progress.PlayerName == newName) return false;
        progress.PlayerName = newName;
        return true;
    });
    return stored;
}

void UserProgressManager::MarkGuideCompleted() {
    ChangeAndSave([](GameProgress& progress) {
        // Answering false tells ChangeAndSave to skip the write, so repeated calls cost no file
        // access.
        if (progress.IsGuideCompleted) return false;
        progress.IsGuideCompleted = true;
        return true;
    });
}

void UserProgressManager::SetBGMEnabled(bool isEnabled) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.IsBGMEnabled = isEnabled; });
}

void UserProgressManager::SetSFXEnabled(bool isEnabled) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.IsSFXEnabled = isEnabled; });
}

void UserProgressManager::SetColorBlindMode(bool isEnabled) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.IsColorBlindMode = isEnabled; });
}

void UserProgressManager::UpdateVolumeSettings(bool isBGMEnabled, bool isSFXEnabled) {
    // Sets both switches in one edit and therefore one write, where calling the two setters in
    // turn would write twice.
    ChangeAndSaveAlways([&](GameProgress& progress) {
        progress.IsBGMEnabled = isBGMEnabled;
        progress.IsSFXEnabled = isSFXEnabled;
    });
}

void UserProgressManager::MarkLevelAsPlayed(int levelId, const std::string& categoryName) {
    ChangeAndSaveAlways([&](GameProgress& progress) { MarkPlayed(progress, levelId, categoryName); });
}

// A level played (won or revealed) has ended: its kept level in progress goes in the same write.
void UserProgressManager::MarkPlayed(GameProgress& progress, int levelId, const std::string& categoryName) {
    // Edits the record without saving, which lets RecordLevelWon add its statistics before the
    // single write.
    progress.MarkLevelAsPlayed(levelId);
    // Only a kept level with this id is dropped. If level 30 is kept and level 12 is won, 30 can
    // still be resumed.
    if (progress.InProgress.LevelId == levelId) progress.InProgress = {};
    if (!categoryName.empty()) progress.SetLastPlayedLevel(categoryName, levelId);
}

void UserProgressManager::UnmarkLevelAsPlayed(int levelId) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.UnmarkLevelAsPlayed(levelId); });
}

bool UserProgressManager::HasPlayedLevel(int levelId) const {
    return Read([&](const GameProgress& progress) { return progress.HasPlayedLevel(levelId); }, false);
}

void UserProgressManager::MarkHintAsUnlocked(int levelId) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.MarkHintAsUnlocked(levelId); });
}

void UserProgressManager::UnmarkHintAsUnlocked(int levelId) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.UnmarkHintAsUnlocked(levelId); });
}

bool UserProgressManager::HasUnlockedHint(int levelId) const {
    return Read([&](const GameProgress& progress) { return progress.HasUnlockedHint(levelId); }, false);
}

int UserProgressManager::GetLastPlayedLevelId(const std::string& category) const {
    return Read(
        [&](const GameProgress& progress) {
            // Two cases lead to -1: a category without an entry, answered here, and no open
            // record, answered by the fallback below.
            const auto it = progress.LastPlayedLevelPerCategory.find(category);
            return it == progress.LastPlayedLevelPerCategory.end() ? -1 : it->second;
        },
        -1);
}

void UserProgressManager::WarnNoProgress() {
    // The refused change is not queued. A caller that needs it must make it again once a record is
    // loaded.
    engine::Log::Warning("No save slot is open yet: the progress change is not recorded.");
}

void UserProgressManager::RecordLevelWon(int levelId, const std::string& categoryName, int guesses, bool isDaily,
                                         std::int32_t today) {
    ChangeAndSaveAlways([&](GameProgress& progress) {
        MarkPlayed(progress, levelId, categoryName);
        // The day is passed on only for a daily level; for other wins `today` is ignored.
        progress.Statistics.RecordWin(guesses, isDaily ? std::optional(today) : std::nullopt);
    });
}

void UserProgressManager::RecordLevelFailed(const LevelInProgress& failed) {
    ChangeAndSaveAlways([&](GameProgress& progress) {
        progress.Statistics.RecordFailure();
        // Replaces whatever level was kept before. The level is not marked played here, unlike a
        // won one.
        progress.InProgress = failed;
    });
}

PlayStatistics UserProgressManager::Statistics() const {
    // The fallback's type decides what Read returns, so it must be of the answer's own type. The
    // caller gets a copy, which later wins and failures do not change.
    return Read([](const GameProgress& progress) { return progress.Statistics; }, PlayStatistics{});
}

LevelInProgress UserProgressManager::InProgressLevel() const {
    return Read([](const GameProgress& progress) { return progress.InProgress; }, LevelInProgress{});
}

void UserProgressManager::SaveLevelInProgress(const LevelInProgress& level) {
    ChangeAndSaveAlways([&](GameProgress& progress) { progress.InProgress = level; });
}

void UserProgressManager::ClearLevelInProgress() {
    ChangeAndSave([](GameProgress& progress) {
        // With nothing kept there is nothing to clear, and the write is skipped.
        if (!progress.InProgress.IsSet()) return false;
        progress.InProgress = {};
        return true;
    });
}

}  // namespace game
