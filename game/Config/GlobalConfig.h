#pragma once
// GlobalConfig: fixed values of the game.
#include <chrono>

namespace game {

class GlobalConfig {
public:
    // The daily test rotation: at most this many test levels a day, counted in days from TestStartFrom.
    static constexpr int DailyTestLevelCount = 20;
    static constexpr std::chrono::year_month_day TestStartFrom{std::chrono::year{2026}, std::chrono::month{3},
                                                               std::chrono::day{7}};
};

}  // namespace game
