/*
 * Builds the house-ad network's behaviour from the settings, with the struct's own member
 * initialisers as the fallback for each key, so the defaults are not repeated here.
 */
#include "engine/services/ads/LocalAdNetworkSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

// A duration in seconds; a negative or endless one is refused with a warning.
double Seconds(const char* key, double fallback) {
    const double value = Settings::Number(key, fallback);
    // Both ends pass. A value outside is replaced, not clamped: with a fallback of 0.5, a setting
    // of 4000 gives 0.5 rather than 3600, and so do -1 and NaN.
    if (std::isfinite(value) && value >= 0 && value <= 3600) return value;
    Log::Warning("Setting {} must be between 0 and 3600 seconds, not {}; using {}", key, value, fallback);
    return fallback;
}

}  // namespace

LocalAdNetworkSettings LocalAdNetworkSettings::FromSettings() {
    const LocalAdNetworkSettings defaults;
    LocalAdNetworkSettings s;
    s.loadDelaySeconds = Seconds("ads.local.load_delay", defaults.loadDelaySeconds);
    s.fill = Settings::Bool("ads.local.fill", defaults.fill);
    s.failOnLoad = Settings::Bool("ads.local.fail_load", defaults.failOnLoad);
    s.failOnShow = Settings::Bool("ads.local.fail_show", defaults.failOnShow);
    s.closeBeforeReward = Settings::Bool("ads.local.close_before_reward", defaults.closeBeforeReward);
    s.videoSeconds = Seconds("ads.local.video_seconds", defaults.videoSeconds);
    return s;
}

}  // namespace engine
