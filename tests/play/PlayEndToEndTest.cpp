// A player's road through the real managers: the menu's button, the scene switch, a level played to
// its end, the rating, the next level and the way back; then what the outbox and the save file hold.
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "game/DataTypes/GameProgress.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Panels/WaitingNextPanel.h"
#include "engine/core/Application.h"
#include "game/Managers/SavingManager.h"
#include "engine/core/GameObject.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class PlayEndToEndTest : public PlayFixture {
protected:
    // The menu must be the active scene. Unlike the fixture's Start(), this goes through the
    // button's own click and does not clear the log. The first frame must come before the click,
    // because nothing listens to the button until then; the two after it let the scene switch
    // finish.
    GamePlayManager& StartFromMenu() {
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameManager::MenuSceneName);
        Frames(1);  // the menu's first frame, when its buttons are wired
        engine::GameObject::Find("Canvas/SafeArea/Menu/Buttons/MainGameButton")->GetComponent<engine::Button>()->OnClick.Invoke();
        Frames(2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameManager::GamePlaySceneName);
        GamePlayManager* play = controller->CurrentGameManager();
        EXPECT_NE(play, nullptr);
        return *play;
    }

    // std::get throws when the property holds another type. Property gives an empty string for a
    // missing key, so a missing number fails here instead of being read as 0.
    static std::int64_t Int(const engine::OutboxEvent& event, const std::string& name) {
        return std::get<std::int64_t>(Property(event, name));
    }
    // A missing key reads as an empty string here, so comparing with a non-empty value also checks
    // that the key is there.
    static std::string Text(const engine::OutboxEvent& event, const std::string& name) {
        return std::get<std::string>(Property(event, name));
    }
};

TEST_F(PlayEndToEndTest, AWonLevelIsRecordedRatedAndStoredAndTheNextLevelStarts) {
    GamePlayManager& play = StartFromMenu();
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevel()->Id(), 0);
    // Only the second character is wrong, and it has the same reading as the right one, but the
    // guess still counts as a submission.
    EXPECT_TRUE(Guess(play, u"好酒不见"));
    EXPECT_TRUE(play.GetHint(0, 1));
    clock.Advance(42.7);  // the run's monotonic clock: the level took 42 whole seconds
    EXPECT_TRUE(Guess(play, u"好久不见"));
    EXPECT_EQ(play.State(), GameState::Win);
    play.SubmitLevelRating(LevelRating::Good);
    EXPECT_TRUE(play.NextLevel());
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevel()->Id(), 1);

    const auto events = Outbox();
    // This must be an ASSERT: the checks below index events[0] to events[3]. NextLevel causes the
    // second enter event, after the rating.
    ASSERT_THAT(EventNames(), ElementsAre("EventEnterLevel", "EventCompleteLevel", "EventLevelRating", "EventEnterLevel"));
    EXPECT_EQ(Int(events[0], "level_id"), 0);
    EXPECT_EQ(Text(events[0], "source"), "Main");
    const auto& complete = events[1];
    EXPECT_EQ(Int(complete, "level_id"), 0);
    EXPECT_EQ(Text(complete, "result"), "success");
    // The wrong guess and the right one make 2 submissions; the single GetHint makes 1 hint.
    EXPECT_EQ(Int(complete, "submit_times"), 2);
    EXPECT_EQ(Int(complete, "hint_times"), 1);
    EXPECT_EQ(Int(complete, "time_length"), 42);
    // The log keeps the player's actions in the order they were made, joined by "|". The hint at
    // stage 0 on position 1 is written as "pinyin1".
    EXPECT_EQ(Text(complete, "log"), "submit:好酒不见|hint:pinyin1|submit:好久不见");
    EXPECT_EQ(Int(events[2], "level_id"), 0);
    EXPECT_EQ(Text(events[2], "rating"), "good");
    EXPECT_EQ(Int(events[3], "level_id"), 1);

    // Every event carries the registered properties and the installation's id, and has its own uuid.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    std::set<std::string> uuids;
    for (const auto& event : events) {
        EXPECT_EQ(Text(event, "app_name"), "TandleMobile");
        EXPECT_EQ(Text(event, "platform"), "taptap");
        EXPECT_EQ(Text(event, "system"), engine::Application::Platform());
        EXPECT_EQ(Text(event, "version"), engine::Application::Version());
        EXPECT_EQ(Text(event, "distinct_id"), Text(events[0], "distinct_id"));
        EXPECT_TRUE(std::regex_match(event.timestamp, iso)) << event.timestamp;
        uuids.insert(event.uuid);
    }
    // A set drops duplicates, so the sizes are equal only if no two events share a uuid.
    EXPECT_EQ(uuids.size(), events.size());

    // This reads slot 0 through SaveStore instead of asking UserProgressManager, so it checks what
    // was stored, not what is in memory. Level 1 was entered but not finished, so it is not marked
    // as played and level 0 stays the category's last.
    const auto stored = engine::SaveStore::Load<GameProgress>(SavingManager::ProgressKey, SavingManager::GetSaveFileName(0));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->HasPlayedLevel(0));
    EXPECT_FALSE(stored->HasPlayedLevel(1));
    EXPECT_EQ(stored->LastPlayedLevelPerCategory.at("Main"), 0);

    // Leaving the gameplay scene must clear both references to the play: the controller's
    // registration and the singleton. The local reference play must not be used after this.
    controller->ReturnToMenu();
    Frames(1);
    EXPECT_TRUE(controller->IsInMenu());
    EXPECT_EQ(controller->CurrentGameManager(), nullptr);
    EXPECT_FALSE(GamePlayManager::IsInitialized());
}

// The completion event goes out when the eighth guess fails, with 8 submissions and the result
// "failure". The reveal then adds only the ad reward event, yet it is the reveal that marks the
// level as played.
TEST_F(PlayEndToEndTest, AFailedLevelIsRecordedOnceAndItsRevealSendsNoSecondCompletion) {
    GamePlayManager& play = StartFromMenu();
    for (int i = 0; i < GamePlayManager::MaxRetryCount; ++i) ASSERT_TRUE(Guess(play, Wrong(i)));
    EXPECT_EQ(play.State(), GameState::Failed);
    EXPECT_TRUE(play.RevealAnswer(true));
    EXPECT_EQ(play.State(), GameState::Revealed);

    const auto events = Outbox();
    ASSERT_THAT(EventNames(), ElementsAre("EventEnterLevel", "EventCompleteLevel", "EventGetAdReward"));
    EXPECT_EQ(Text(events[1], "result"), "failure");
    EXPECT_EQ(Int(events[1], "submit_times"), 8);
    EXPECT_EQ(Int(events[1], "hint_times"), 0);
    // The ad reward carries its level_id as text, while the enter, completion and rating events
    // carry a number.
    EXPECT_EQ(Text(events[2], "level_id"), "0");
    EXPECT_EQ(Text(events[2], "type"), "Reveal");
    EXPECT_TRUE(UserProgressManager::Instance()->HasPlayedLevel(0));
}

// StartGame with the gameplay scene already active does not load it again, so the play object is
// the same one. The wrong guess made before is still counted, the open panel is closed, and level
// 0 is entered a second time, which gives the second enter event.
TEST_F(PlayEndToEndTest, StartingAgainInTheGameplaySceneResetsInPlaceAndClosesThePanels) {
    GamePlayManager& play = StartFromMenu();
    ASSERT_TRUE(Guess(play, u"一二三四"));
    auto* panels = PanelManager::Instance();
    panels->Push<WaitingNextPanel>();
    ASSERT_TRUE(panels->IsAnyPanelOpen());
    controller->StartGame(LubanManager::Instance()->MainCategory());
    Frames(2);
    EXPECT_EQ(controller->CurrentGameManager(), &play);  // the same scene: no reload
    EXPECT_EQ(play.RetryCount(), 1);                     // the level in progress, as it was left
    EXPECT_FALSE(panels->IsAnyPanelOpen());
    // Left while playing: two starts, no completion.
    EXPECT_THAT(EventNames(), ElementsAre("EventEnterLevel", "EventEnterLevel"));
}

}  // namespace
}  // namespace game
