// The property maps of the event records: keys in the order the analytics dashboards expect.
#include <algorithm>

#include "game/DataTypes/TrackingData/AdEventData.h"
#include "game/DataTypes/TrackingData/EventCompleteLevelData.h"
#include "game/DataTypes/TrackingData/EventDisconnectData.h"
#include "game/DataTypes/TrackingData/EventEnterLevelData.h"
#include "game/DataTypes/TrackingData/EventLevelRatingData.h"

namespace game::tracking::data {

namespace {

// Counts the entries whose runtime type is Entry or derives from it. A null pointer casts to null
// and is not counted. A log of guess, hint, guess gives 2 for SubmitAnswerData and 1 for
// GetHintData.
template <class Entry>
std::int32_t CountOf(const std::vector<std::shared_ptr<const BaseInGameBehaviorData>>& behaviors) {
    return static_cast<std::int32_t>(std::count_if(behaviors.begin(), behaviors.end(), [](const auto& behavior) {
        return dynamic_cast<const Entry*>(behavior.get()) != nullptr;
    }));
}

}  // namespace

engine::AnalyticsProperties EventEnterLevelData::ToProperties() const {
    return {{"level_id", levelId}, {"level_count", levelCount}, {"source", source}, {"room_id", roomId}, {"player_count", playerCount}, {"countdown_seconds", countdownSeconds}};
}

std::int32_t EventCompleteLevelData::submitAnswerCount() const { return CountOf<SubmitAnswerData>(behaviors); }

std::int32_t EventCompleteLevelData::getHintCount() const { return CountOf<GetHintData>(behaviors); }

std::string EventCompleteLevelData::logString() const {
    std::string log;
    for (const auto& behavior : behaviors) {
        // Compares addresses, not contents, so the same guess made twice still gets its separator.
        // This needs the loop variable to be a reference into the vector. Three entries give two
        // bars; with no entries the loop body never runs, so front() is not called on an empty
        // vector.
        if (&behavior != &behaviors.front()) log += '|';
        log += behavior->ToString();
    }
    return log;
}

// The two counts and the log are worked out from behaviors at this moment, so the list must be
// complete before the call.
engine::AnalyticsProperties EventCompleteLevelData::ToProperties() const {
    return {{"level_id", levelId},
            {"level_count", levelCount},
            {"time_length", durationSeconds},
            {"submit_times", submitAnswerCount()},
            {"result", exitTypeString()},
            {"hint_times", getHintCount()},
            {"log", logString()},
            {"room_id", roomId},
            {"player_count", playerCount},
            {"finish_ranking", finishRanking},
            {"countdown_seconds", countdownSeconds},
            {"countdown_remain", countdownRemain}};
}

engine::AnalyticsProperties EventLevelRatingData::ToProperties() const {
    return {{"level_id", levelId}, {"rating", LevelRatingName(rating)}};
}

engine::AnalyticsProperties EventDisconnectData::ToProperties() const {
    return {{"room_id", roomId}, {"reason", reason}};
}

// Serves all three ad events through inheritance. The map does not say which of them it came from,
// and level_id is text here, where the level events send a number.
engine::AnalyticsProperties AdEventData::ToProperties() const { return {{"level_id", levelId}, {"type", type}}; }

}  // namespace game::tracking::data
