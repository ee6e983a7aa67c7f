// The tracking records' property maps: keys in their fixed order with their value types, and the
// behaviour log's text form.
#include <gmock/gmock.h>

#include "game/DataTypes/TrackingData/AdEventData.h"
#include "game/DataTypes/TrackingData/EventCompleteLevelData.h"
#include "game/DataTypes/TrackingData/EventDisconnectData.h"
#include "game/DataTypes/TrackingData/EventEnterLevelData.h"
#include "game/DataTypes/TrackingData/EventLevelRatingData.h"

namespace game::tracking::data {
namespace {

using Properties = engine::AnalyticsProperties;
using S = std::string;
using I = std::int64_t;

TEST(TrackingDataTest, EveryRecordListsItsKeysInOrderWithTheirTypes) {
    EventCompleteLevelData complete;
    complete.levelId = 7;
    complete.durationSeconds = 42;
    complete.exitType = ExitLevelType::Failure;
    // Both counts come from this list: two submissions and three hints. In the log the hint's
    // first argument picks the word, 0 for "pinyin" and 1 for "character", and the second is
    // written after it; 2 has no word, so GetHintData(2, 3) gives "hint:3".
    complete.behaviors = {std::make_shared<SubmitAnswerData>(u"好酒不见"), std::make_shared<GetHintData>(0, 1),
                          std::make_shared<GetHintData>(1, 2), std::make_shared<GetHintData>(2, 3),
                          std::make_shared<SubmitAnswerData>(u"好久不见")};
    struct Case {
        Properties actual, expected;
    };
    const std::vector<Case> cases = {
        {EventEnterLevelData{3, 0, "Main", "", 1, 0}.ToProperties(),
         {{"level_id", I{3}}, {"level_count", I{0}}, {"source", S{"Main"}}, {"room_id", S{}}, {"player_count", I{1}}, {"countdown_seconds", I{0}}}},
        {complete.ToProperties(),
         {{"level_id", I{7}}, {"level_count", I{0}}, {"time_length", I{42}}, {"submit_times", I{2}}, {"result", S{"failure"}}, {"hint_times", I{3}}, {"log", S{"submit:好酒不见|hint:pinyin1|hint:character2|hint:3|submit:好久不见"}}, {"room_id", S{}}, {"player_count", I{1}}, {"finish_ranking", I{1}}, {"countdown_seconds", I{0}}, {"countdown_remain", I{0}}}},
        {EventLevelRatingData{5, LevelRating::Normal}.ToProperties(), {{"level_id", I{5}}, {"rating", S{"normal"}}}},
        {EventDisconnectData{"r1", "lost"}.ToProperties(), {{"room_id", S{"r1"}}, {"reason", S{"lost"}}}},
        {EventPresentAd{{"20", "Hint"}}.ToProperties(), {{"level_id", S{"20"}}, {"type", S{"Hint"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The defaults matter to callers that fill in only some fields: the exit type is Skip until it is
// set, and an empty list of behaviours gives an empty log without separators.
TEST(TrackingDataTest, ANewCompletionRecordHasNoEntriesAndAnEmptyLog) {
    const EventCompleteLevelData record;
    EXPECT_EQ(record.exitType, ExitLevelType::Skip);
    EXPECT_EQ(record.submitAnswerCount(), 0);
    EXPECT_EQ(record.getHintCount(), 0);
    EXPECT_EQ(record.logString(), "");
    EXPECT_EQ(record.exitTypeString(), "skip");
}

}  // namespace
}  // namespace game::tracking::data
