#pragma once
// AdConfig: the rewarded-video values of the game. The identifiers the ad network assigns and the
// application name are settings ("ads.app_id", "ads.reward_hint_id", "ads.reward_reveal_id",
// "app.name" in settings.json or `--set`); the rest is fixed.
#include <string>

#include "engine/settings/Settings.h"

namespace game {

class AdConfig {
public:
    static std::string APP_ID() { return engine::Settings::String("ads.app_id"); }
    static std::string REWARD_Hint_ID() { return engine::Settings::String("ads.reward_hint_id"); }
    static std::string REWARD_Reveal_ID() { return engine::Settings::String("ads.reward_reveal_id"); }
    static std::string APP_NAME() { return engine::Settings::String("app.name"); }

    static constexpr const char* UserId = "TapUser";
    static constexpr const char* RewardName = "提示";  // both kinds promise the same reward
    static constexpr int RewardAmount = 1;
};

}  // namespace game
