#pragma once
// HouseAdVideo: the "video" of a house ad, drawn with the UI toolkit over everything but toasts: a
// card with what the ad promotes, a countdown to the reward, a progress bar, and a close button that
// appears once the reward is earned. It reports the showing to its listener from the frame loop:
// OnAdShow on its first frame, then OnVideoComplete and OnRewardArrived when the countdown ends, and
// OnAdClose when the player closes it. Its script can make it fail at once (OnVideoError, OnAdClose)
// or close halfway without a reward (OnVideoSkip, OnAdClose).
#include <memory>
#include <string>

#include "engine/services/ads/HouseAdCreative.h"
#include "engine/services/ads/RewardVideoInteractionListener.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

class HouseAdVideo final : public UiBehaviour {
public:
    struct Script {
        double seconds = 5;
        bool failOnShow = false;
        bool closeBeforeReward = false;
        std::string extraInfo;  // handed on with the reward
    };

    static constexpr const char* ObjectName = "HouseAd";
    static constexpr int SortingOrder = 31500;  // over every screen and the keyboard, under the toast

    // Opens a video over the screen, ending any text editing behind it (typing would go on unseen);
    // the listener hears its showing.
    static HouseAdVideo* Play(const HouseAdCreative& creative, Script script,
                              std::shared_ptr<RewardVideoInteractionListener> listener);

    void Stop();  // closes it at once, telling the listener nothing more
    bool IsRewardEarned() const { return rewarded_; }
    int SecondsLeft() const;  // whole seconds until the reward, rounded up

protected:
    void Update() override;

private:
    void Build(const HouseAdCreative& creative);
    void EarnReward();
    void Close();    // the showing ends: OnAdClose, then the video goes
    void Refresh();  // countdown text and progress bar
    double Elapsed() const;

    Script script_;
    std::shared_ptr<RewardVideoInteractionListener> listener_;
    double startedAt_ = 0;
    bool shown_ = false;
    bool rewarded_ = false;
    Text* countdown_ = nullptr;
    Image* progress_ = nullptr;
    GameObject* closeButton_ = nullptr;
};

}  // namespace engine
