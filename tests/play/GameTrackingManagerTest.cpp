// The per-level tracker in a real gameplay scene: what it sends and what it refuses.
#include <gmock/gmock.h>

#include "game/Managers/GameTrackingManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class GameTrackingManagerTest : public PlayFixture {};

TEST_F(GameTrackingManagerTest, CallsOutOfOrderAreWarnedAndSendNothing) {
    Start();
    // Start has already sent one EventEnterLevel through the scene's own tracker. This second
    // tracker has no record yet, so its calls come too early.
    engine::GameObject* object = engine::GameObject::Create("Tracker");
    auto* tracker = object->AddComponent<GameTrackingManager>();
    tracker->SubmitAnswer(u"好久不见");
    tracker->GetHint(0, 0);
    // Winning and losing both end in FinishGame, which is why the warnings carry that name.
    tracker->WinGame();
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                ElementsAre("SubmitAnswer called without StartGame", "GetHint called without StartGame",
                            "FinishGame called without StartGame"));

    // A record started for one level is not sent as another level's completion.
    tracker->StartGame();
    ASSERT_TRUE(ImageLevelManager::Instance()->LoadLevelByIndex(1));
    tracker->LoseGame();
    EXPECT_TRUE(log.Contains("FinishGame called but levelId does not match"));
    // The refused completion leaves the record pending instead of discarding it.
    EXPECT_TRUE(tracker->PendingRecord().has_value());

    tracker->SubmitLevelRating(-1, LevelRating::Good);
    tracker->SubmitLevelRating(0, LevelRating::None);
    // One event comes from Start and one from the tracker's own StartGame. The mismatched finish,
    // the negative level and the empty rating add none.
    EXPECT_THAT(EventNames(), ElementsAre("EventEnterLevel", "EventEnterLevel"));
}

TEST_F(GameTrackingManagerTest, AFirstGuessWinSendsOneSubmitEntry) {
    GamePlayManager& play = Start();
    ASSERT_TRUE(Guess(play, u"好久不见"));
    const auto events = Outbox();
    // The first event is the entry into the level, the second its completion, which the checks
    // below read.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<std::string>(Property(events[1], "result")), "success");
    EXPECT_EQ(std::get<std::int64_t>(Property(events[1], "submit_times")), 1);
    EXPECT_EQ(std::get<std::int64_t>(Property(events[1], "hint_times")), 0);
    EXPECT_EQ(std::get<std::string>(Property(events[1], "log")), "submit:好久不见");
    // Once the completion is sent the record is cleared, so the same play cannot be reported
    // twice.
    EXPECT_FALSE(play.GetComponent<GameTrackingManager>()->PendingRecord().has_value());
}

}  // namespace
}  // namespace game
