#pragma once
// GlobalConfig: fixed values of the game, and the two web links of the menu.
#include <chrono>

namespace game {

class GlobalConfig {
public:
    // The daily test rotation: at most this many test levels a day, counted in days from TestStartFrom.
    static constexpr int DailyTestLevelCount = 20;
    // The player questionnaire and the puzzle submission page; opened in the browser from the menu.
    static constexpr const char* QuestionLinkURL = "https://forms.example.com/tandle-questionnaire";
    static constexpr const char* ContributeLinkURL = "https://www.example.com/sorrelgate/tandle-submission/";

    static constexpr std::chrono::year_month_day TestStartFrom{std::chrono::year{2026}, std::chrono::month{3},
                                                               std::chrono::day{7}};
};

}  // namespace game
