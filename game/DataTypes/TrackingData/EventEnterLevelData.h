#pragma once
#include <cstdint>
#include <string>

#include "engine/services/analytics/AnalyticsProperties.h"

namespace game::tracking::data {

// "EventEnterLevel": a level was (re)started.
struct EventEnterLevelData {
    std::int32_t levelId = -1;
    std::int32_t levelCount = 0;
    std::string source;  // the category name
    std::string roomId;
    std::int32_t playerCount = 1;
    std::int32_t countdownSeconds = 0;

    engine::AnalyticsProperties ToProperties() const;
};

}  // namespace game::tracking::data
