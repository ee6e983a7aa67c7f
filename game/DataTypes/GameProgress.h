#pragma once
// GameProgress: everything remembered about one player; one record is stored whole in each save slot.
// Both bitmaps hold one bit per level id: bit (id % 8) of byte (id / 8), bit 0 the least significant.
// A new record's bitmaps hold BitmapBytes bytes; a record read back keeps the length it was stored with,
// and ids beyond the length are never recorded (queries answer false, marks do nothing), except that a
// bitmap shorter than BitmapBytes grows to BitmapBytes (with a warning) to hold a mark within that length.
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "game/DataTypes/LevelInProgress.h"
#include "game/DataTypes/PlayStatistics.h"
#include "game/DataTypes/SaveMetaData.h"

namespace game {

struct GameProgress {
    static constexpr std::size_t BitmapBytes = 10000;

    std::string PlayerName;                                                                 // empty: no name given yet
    std::string LastPlayedTime;                                                             // local "yyyy-MM-dd HH:mm" of the last save
    std::int64_t LastPlayedTimestamp = 0;                                                   // the same moment, Unix seconds
    bool IsBGMEnabled = true;                                                               // background music switch
    bool IsSFXEnabled = true;                                                               // sound effects switch
    std::vector<std::uint8_t> PlayedLevelBitmap = std::vector<std::uint8_t>(BitmapBytes);   // won or revealed
    std::vector<std::uint8_t> UnlockedHintBitmap = std::vector<std::uint8_t>(BitmapBytes);  // hints unlocked
    bool IsGuideCompleted = false;                                                          // the tutorial has been completed
    std::map<std::string, std::int32_t> LastPlayedLevelPerCategory;                         // category name -> last level id
    // Added later; a save without them loads with these defaults.
    bool IsColorBlindMode = false;  // verdicts in the colour-blind palette
    PlayStatistics Statistics;      // levels played and won, guesses, daily streak
    LevelInProgress InProgress;     // the level begun and not yet ended, if any

    GameProgress() { UpdatePlayedTime(); }

    void UpdatePlayedTime();                                 // stamps the current moment
    void UpdatePlayedTime(std::time_t now);                  // stamps the given moment
    static std::string FormatLocalTime(std::time_t moment);  // "yyyy-MM-dd HH:mm", 24-hour clock

    SaveMetaData ToMetaData() const { return {PlayerName, LastPlayedTime}; }

    bool HasPlayedLevel(int levelId) const { return TestBit(PlayedLevelBitmap, levelId); }
    void MarkLevelAsPlayed(int levelId) { SetBit(PlayedLevelBitmap, levelId, true); }
    void UnmarkLevelAsPlayed(int levelId) { SetBit(PlayedLevelBitmap, levelId, false); }

    bool HasUnlockedHint(int levelId) const { return TestBit(UnlockedHintBitmap, levelId); }
    void MarkHintAsUnlocked(int levelId) { SetBit(UnlockedHintBitmap, levelId, true); }
    void UnmarkHintAsUnlocked(int levelId) { SetBit(UnlockedHintBitmap, levelId, false); }

    void SetLastPlayedLevel(const std::string& category, int levelId) { LastPlayedLevelPerCategory[category] = levelId; }

    // The ids whose bit is set, ascending (for tools that list a bitmap).
    static std::vector<int> SetBits(const std::vector<std::uint8_t>& bitmap);

    // The save file stores the record field by field under these names.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("PlayerName", self.PlayerName);
        visit("LastPlayedTime", self.LastPlayedTime);
        visit("LastPlayedTimestamp", self.LastPlayedTimestamp);
        visit("IsBGMEnabled", self.IsBGMEnabled);
        visit("IsSFXEnabled", self.IsSFXEnabled);
        visit("PlayedLevelBitmap", self.PlayedLevelBitmap);
        visit("UnlockedHintBitmap", self.UnlockedHintBitmap);
        visit("IsGuideCompleted", self.IsGuideCompleted);
        visit("LastPlayedLevelPerCategory", self.LastPlayedLevelPerCategory);
        visit("IsColorBlindMode", self.IsColorBlindMode);
        PlayStatistics::VisitFields(self.Statistics, visit);
        LevelInProgress::VisitFields(self.InProgress, visit);
    }

    bool operator==(const GameProgress&) const = default;

private:
    static bool TestBit(const std::vector<std::uint8_t>& bitmap, int levelId);
    static void SetBit(std::vector<std::uint8_t>& bitmap, int levelId, bool value);
    static void GrowToHold(std::vector<std::uint8_t>& bitmap, int levelId, bool value);
};

}  // namespace game
