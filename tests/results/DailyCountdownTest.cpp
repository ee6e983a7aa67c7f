// The daily category's date and the time left until the next day's slice.
#include <gtest/gtest.h>

#include <ctime>

#include "game/UI/Components/DailyCountdown.h"

using game::DailyCountdown;
using namespace std::chrono;

TEST(DailyCountdown, FormatsTheDateAndTheTimeLeft) {
    const year_month_day date{year{2026}, month{12}, day{24}};
    // 18753 seconds split into 5 hours, 12 minutes and 33 seconds. Below zero the time reads as
    // zero, and above a day it stops at 24:00:00.
    EXPECT_EQ(DailyCountdown::Format(date, 5 * 3600 + 12 * 60 + 33), "12月24日 · 距下一批 05:12:33");
    EXPECT_EQ(DailyCountdown::Format(date, 0), "12月24日 · 距下一批 00:00:00");
    EXPECT_EQ(DailyCountdown::Format(date, -5), "12月24日 · 距下一批 00:00:00");
    EXPECT_EQ(DailyCountdown::Format(date, 30 * 3600), "12月24日 · 距下一批 24:00:00");
}

TEST(DailyCountdown, CountsToTheNextLocalMidnight) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is December.
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 18;
    local.tm_min = 47;
    local.tm_sec = 27;
    // A negative value lets mktime work out whether summer time applies.
    local.tm_isdst = -1;
    EXPECT_EQ(DailyCountdown::SecondsToMidnight(std::mktime(&local)), 5 * 3600 + 12 * 60 + 33);
}
