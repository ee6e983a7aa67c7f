#include "game/DataTypes/PlayStatistics.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// Counts one more, stopping at the largest count a save holds instead of wrapping to a negative one
// (a count read back negative restarts from 0).
void CountOne(std::int32_t& count) {
    if (count < 0) count = 0;
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

}  // namespace

void PlayStatistics::RecordWin(int guesses, std::optional<std::int32_t> dailyDay) {
    CountOne(LevelsPlayed);
    CountOne(LevelsWon);
    CountOne(GuessDistribution[std::to_string(std::clamp(guesses, 1, MaxGuesses))]);
    if (!dailyDay || *dailyDay == LastDailyWinDay) return;  // a second daily win on one day adds no day
    if (LastDailyWinDay >= 0 && *dailyDay == std::int64_t{LastDailyWinDay} + 1) CountOne(DailyStreak);
    else DailyStreak = 1;
    BestDailyStreak = std::max(BestDailyStreak, DailyStreak);
    LastDailyWinDay = *dailyDay;
}

void PlayStatistics::RecordFailure() {
    CountOne(LevelsPlayed);
    CountOne(GuessDistribution[FailedKey]);
}

int PlayStatistics::WinRatePercent() const {
    if (LevelsPlayed <= 0) return 0;
    // Adding half the divisor rounds to nearest: 2 wins of 3 give (400 + 3) / 6 = 67. The 64-bit
    // product avoids overflow.
    return static_cast<int>((static_cast<std::int64_t>(LevelsWon) * 200 + LevelsPlayed) / (2 * static_cast<std::int64_t>(LevelsPlayed)));
}

std::int32_t PlayStatistics::CurrentStreak(std::int32_t today) const {
    // Yesterday's win still counts, since today's level may yet be won.
    return LastDailyWinDay >= 0 && today - LastDailyWinDay <= 1 ? DailyStreak : 0;
}

std::int32_t PlayStatistics::WinsAfter(int guesses) const { return Count(std::to_string(guesses)); }

std::int32_t PlayStatistics::Failures() const { return Count(FailedKey); }

std::int32_t PlayStatistics::Count(const std::string& key) const {
    const auto it = GuessDistribution.find(key);
    return it == GuessDistribution.end() ? 0 : it->second;
}

}  // namespace game
