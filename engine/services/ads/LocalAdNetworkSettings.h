#pragma once
// LocalAdNetworkSettings: how the built-in house-ad network behaves, for playing and for testing
// every path of the ad flow: how long a load takes, whether it fills, where it fails, and whether
// the video is closed before its reward.
namespace engine {

struct LocalAdNetworkSettings {
    double loadDelaySeconds = 0.5;
    bool fill = true;                // false: every load answers "no fill"
    bool failOnLoad = false;         // every load fails
    bool failOnShow = false;         // every showing fails with a playback error
    bool closeBeforeReward = false;  // the video is closed halfway, without a reward
    double videoSeconds = 5;         // length of the video; the reward comes at its end

    // Read from the settings ("ads.local.load_delay", "ads.local.fill", "ads.local.fail_load",
    // "ads.local.fail_show", "ads.local.close_before_reward", "ads.local.video_seconds").
    static LocalAdNetworkSettings FromSettings();
};

}  // namespace engine
