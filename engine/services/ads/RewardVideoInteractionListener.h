#pragma once
// RewardVideoInteractionListener: the events of one showing of a rewarded video, delivered by the
// ad network client on the main thread.
#include <string>

namespace engine {

class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;
    virtual void OnAdShow() = 0;           // the video is on screen
    virtual void OnAdVideoBarClick() = 0;  // the player tapped the advertiser's bar
    virtual void OnAdClose() = 0;          // the video is gone; always the last event of a showing
    virtual void OnVideoSkip() = 0;        // closed before the end
    virtual void OnVideoComplete() = 0;    // played to the end
    virtual void OnVideoError() = 0;       // could not be played
    // The network's verdict on the reward; may come before the close.
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) = 0;
};

}  // namespace engine
