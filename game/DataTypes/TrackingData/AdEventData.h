#pragma once
// The three rewarded-ad events share one shape: the level number as decimal text and the ad's kind.
#include <string>

#include "engine/services/analytics/AnalyticsProperties.h"

namespace game::tracking::data {

struct AdEventData {
    std::string levelId;  // the level number in decimal
    std::string type;     // "Hint" or "Reveal"

    engine::AnalyticsProperties ToProperties() const;
};

struct EventPresentAd : AdEventData {};    // "EventPresentAd": an ad is about to be offered
struct EventStartAd : AdEventData {};      // "EventStartAd": the ad started showing
struct EventGetAdReward : AdEventData {};  // "EventGetAdReward": the ad earned its reward

}  // namespace game::tracking::data
