#pragma once
// PlayStatistics: what a save slot counts of its levels: levels played to an end (won or failed),
// levels won, how many guesses each win took (1 to 8) and how many levels were lost, and the streak
// of days on which a daily level was won, the current one and the best. Days are whole days since
// 1970-01-01 in the local calendar. Stored inside GameProgress, every field optional in a save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/DataTypes/GuessLimit.h"

namespace game {

struct PlayStatistics {
    static constexpr const char* FailedKey = "failed";

    std::int32_t LevelsPlayed = 0;
    std::int32_t LevelsWon = 0;
    std::map<std::string, std::int32_t> GuessDistribution;  // "1".."8": wins after so many guesses; "failed"
    std::int32_t DailyStreak = 0;                           // days with a daily win in a row, ending on LastDailyWinDay
    std::int32_t BestDailyStreak = 0;
    std::int32_t LastDailyWinDay = -1;  // -1: no daily level won yet

    // A level won with its `guesses`-th guess (clamped to 1..8); `dailyDay` is today for a daily level.
    void RecordWin(int guesses, std::optional<std::int32_t> dailyDay);
    void RecordFailure();

    int WinRatePercent() const;                            // won / played, rounded; 0 with nothing played
    std::int32_t CurrentStreak(std::int32_t today) const;  // 0 once a whole day has passed without a daily win
    std::int32_t WinsAfter(int guesses) const;             // 1..8
    std::int32_t Failures() const;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("StatsLevelsPlayed", self.LevelsPlayed);
        visit("StatsLevelsWon", self.LevelsWon);
        visit("StatsGuessDistribution", self.GuessDistribution);
        visit("StatsDailyStreak", self.DailyStreak);
        visit("StatsBestDailyStreak", self.BestDailyStreak);
        visit("StatsLastDailyWinDay", self.LastDailyWinDay);
    }

    bool operator==(const PlayStatistics&) const = default;

private:
    std::int32_t Count(const std::string& key) const;
};

}  // namespace game
