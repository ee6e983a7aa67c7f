#pragma once
#include <cstdint>

#include "game/DataTypes/LevelRating.h"
#include "engine/services/analytics/AnalyticsProperties.h"

namespace game::tracking::data {

// "EventLevelRating": the player rated a level.
struct EventLevelRatingData {
    std::int32_t levelId = -1;
    LevelRating rating = LevelRating::None;

    engine::AnalyticsProperties ToProperties() const;
};

}  // namespace game::tracking::data
