#pragma once
// GlobalConfig: fixed values of the game, and where the two links of the menu lead.
#include <chrono>

namespace game {

class GlobalConfig {
public:
    // The daily test rotation: at most this many test levels a day, counted in days from TestStartFrom.
    static constexpr int DailyTestLevelCount = 20;
    // The player questionnaire and the puzzle submission page, opened in the browser from the menu: the
    // http(s) addresses a deployment sets under these keys, else the pages shipped with the game
    // (in the asset folder's Resources): one saying no questionnaire is set, one on writing a level.
    static constexpr const char* QuestionLinkSetting = "links.question";
    static constexpr const char* ContributeLinkSetting = "links.contribute";
    static constexpr const char* QuestionPage = "Pages/questionnaire.html";
    static constexpr const char* ContributePage = "Pages/contribute.html";

    static constexpr std::chrono::year_month_day TestStartFrom{std::chrono::year{2026}, std::chrono::month{3},
                                                               std::chrono::day{7}};
};

}  // namespace game
