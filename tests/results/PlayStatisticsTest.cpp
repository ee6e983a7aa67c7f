// What a save slot counts of its levels: played, won, the win rate, the guesses of each win, the
// failures, and the streak of days with a daily level won.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/DataTypes/PlayStatistics.h"

namespace {

using game::PlayStatistics;

// One level's end: won with so many guesses (0: lost), on that day when it was a daily level.
struct End {
    int guesses;
    std::optional<int> dailyDay;
};

PlayStatistics Play(const std::vector<End>& ends) {
    PlayStatistics stats;
    for (const End& end : ends) {
        if (end.guesses > 0) stats.RecordWin(end.guesses, end.dailyDay);
        else stats.RecordFailure();
    }
    return stats;
}

}  // namespace

TEST(PlayStatistics, CountsPlayedWonGuessesAndFailures) {
    const PlayStatistics stats = Play({{1, {}}, {3, {}}, {3, {}}, {0, {}}, {8, {}}, {12, {}}});
    EXPECT_EQ(stats.LevelsPlayed, 6);
    EXPECT_EQ(stats.LevelsWon, 5);
    EXPECT_EQ(stats.WinRatePercent(), 83);
    EXPECT_EQ(stats.WinsAfter(1), 1);
    EXPECT_EQ(stats.WinsAfter(2), 0);
    EXPECT_EQ(stats.WinsAfter(3), 2);
    EXPECT_EQ(stats.WinsAfter(8), 2);  // more than eight cannot be; counted as the last
    EXPECT_EQ(stats.Failures(), 1);
    EXPECT_EQ(PlayStatistics{}.WinRatePercent(), 0);
}

TEST(PlayStatistics, DailyStreakCountsDaysWithAWin) {
    struct Case {
        std::string name;
        std::vector<End> ends;
        int today;
        int current, best;
    };
    const std::vector<Case> cases{
        {"no daily win", {{2, {}}}, 100, 0, 0},
        {"two wins on one day are one day", {{2, 100}, {4, 100}}, 100, 1, 1},
        {"three days in a row", {{2, 98}, {2, 99}, {5, 100}}, 100, 3, 3},
        {"still alive the next day", {{2, 98}, {2, 99}}, 100, 2, 2},
        {"a day missed ends it", {{2, 97}, {2, 98}}, 100, 0, 2},
        {"a gap starts again from one", {{2, 90}, {2, 91}, {2, 92}, {3, 95}}, 95, 1, 3},
        {"a failure does not undo the day's win", {{2, 99}, {0, 100}, {3, 100}}, 100, 2, 2},
        {"main levels do not count", {{2, 99}, {1, {}}}, 100, 1, 1},
    };
    for (const Case& c : cases) {
        const PlayStatistics stats = Play(c.ends);
        EXPECT_EQ(stats.CurrentStreak(c.today), c.current) << c.name;
        EXPECT_EQ(stats.BestDailyStreak, c.best) << c.name;
    }
}

// A count at the largest a save holds stays there instead of wrapping to a negative number; one read
// back negative counts on from 0.
TEST(PlayStatistics, CountsSaturateAndNeverTurnNegative) {
    constexpr std::int32_t Max = 2147483647;
    PlayStatistics stats;
    stats.LevelsPlayed = Max;
    stats.LevelsWon = Max;
    stats.GuessDistribution["1"] = Max;
    stats.GuessDistribution["failed"] = -5;
    stats.DailyStreak = Max;
    stats.LastDailyWinDay = 100;
    stats.RecordWin(1, 101);
    stats.RecordFailure();
    EXPECT_EQ(stats.LevelsPlayed, Max);
    EXPECT_EQ(stats.LevelsWon, Max);
    EXPECT_EQ(stats.WinsAfter(1), Max);
    EXPECT_EQ(stats.Failures(), 1);
    EXPECT_EQ(stats.DailyStreak, Max);
    EXPECT_EQ(stats.BestDailyStreak, Max);
    stats.LastDailyWinDay = Max;
    stats.RecordWin(2, 5);  // a stored day at the limit does not overflow the next-day test
    EXPECT_EQ(stats.DailyStreak, 1);
}
