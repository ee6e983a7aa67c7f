#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/DataTypes/TrackingData/ExitLevelType.h"
#include "game/DataTypes/TrackingData/InGameBehaviorData.h"
#include "engine/services/analytics/AnalyticsProperties.h"

namespace game::tracking::data {

// "EventCompleteLevel": a level ended, with how it was played.
struct EventCompleteLevelData {
    std::int32_t levelId = -1;
    std::int32_t levelCount = 0;
    std::int32_t durationSeconds = 0;
    ExitLevelType exitType = ExitLevelType::Skip;
    std::vector<std::shared_ptr<const BaseInGameBehaviorData>> behaviors;  // in the order they happened
    std::string roomId;
    std::int32_t playerCount = 1;
    std::int32_t finishRanking = 1;
    std::int32_t countdownSeconds = 0;
    std::int32_t countdownRemain = 0;

    std::int32_t submitAnswerCount() const;  // the guesses in behaviors
    std::int32_t getHintCount() const;       // the hints in behaviors
    std::string exitTypeString() const { return ExitLevelTypeName(exitType); }
    std::string logString() const;  // the entries' texts joined with "|"

    engine::AnalyticsProperties ToProperties() const;
};

}  // namespace game::tracking::data
