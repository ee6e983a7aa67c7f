#pragma once
// RewardVideoLoadListener: the result of one rewarded-video load, delivered by the ad network client on
// the main thread: either OnError, or OnRewardVideoAdLoad followed by the cache reports.
#include <memory>
#include <string>

#include "engine/services/ads/RewardVideoAd.h"

namespace engine {

class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

}  // namespace engine
