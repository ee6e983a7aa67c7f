#pragma once
// RewardAdRequest: how the screens ask for a rewarded video, in the shape of the ad service's load
// and show calls (a start callback, a reward callback, an error callback with a message). Until the
// ad service is part of the game, a show request always ends in the error "广告暂不可用" and nothing
// is rewarded: a reveal is never given as if a video had been watched.
#include <functional>
#include <string>

#include "game/DataTypes/RewardAdType.h"

namespace game {

struct RewardAdRequest {
    static constexpr const char* UnavailableMessage = "广告暂不可用";

    static void Load(RewardAdType type);
    static void Show(RewardAdType type, std::function<void()> onShow, std::function<void()> onComplete,
                     std::function<void(const std::string&)> onError);
};

}  // namespace game
