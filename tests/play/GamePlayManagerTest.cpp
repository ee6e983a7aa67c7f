// The rules of level play through the real managers in a real gameplay scene.
#include <gmock/gmock.h>

#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Panels/WaitingNextPanel.h"
#include "engine/ui/Text.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The base constructor finishes before this one runs, so the managers exist and the mark is set
// before any test calls Start().
class GamePlayManagerTest : public PlayFixture {
protected:
    // These tests play the rules, not the tutorial that a new player meets on level 0.
    GamePlayManagerTest() { UserProgressManager::Instance()->MarkGuideCompleted(); }

    // Wrong(i) repeats after eight values and a repeated guess is refused, so this works only
    // while MaxRetryCount is at most 8. A failed ASSERT here leaves the helper, not the calling
    // test.
    void Fail(GamePlayManager& play) {
        for (int i = 0; i < GamePlayManager::MaxRetryCount; ++i) ASSERT_TRUE(Guess(play, Wrong(i)));
    }
    // The order matters: ImageLevelManager moves to the level first, then ReloadLevel makes the
    // play take up whatever is current. The index is a place in the current category, which equals
    // the level id only in the main one.
    void OpenIndex(GamePlayManager& play, std::int32_t index) {
        ASSERT_TRUE(ImageLevelManager::Instance()->LoadLevelByIndex(index));
        play.ReloadLevel();
    }
};

// Progress is the share of attempts used: 7 / 8 = 0.875 after seven wrong guesses and 1.0 after
// the eighth. The listeners are added after Start(), so they hear nothing of the level's opening,
// and states holds the single change to Failed.
TEST_F(GamePlayManagerTest, EightWrongGuessesFailTheLevelAndSevenLeaveItPlaying) {
    GamePlayManager& play = Start();
    std::vector<float> progress;
    std::vector<GameState> states;
    play.Listen(play.OnProgressChanged, [&](float p) { progress.push_back(p); });
    play.Listen(play.OnGameStateChanged, [&](GameState s) { states.push_back(s); });
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Guess(play, Wrong(i)));
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_FLOAT_EQ(progress.back(), 0.875f);
    ASSERT_TRUE(Guess(play, Wrong(7)));
    EXPECT_EQ(play.State(), GameState::Failed);
    EXPECT_EQ(play.RetryCount(), 8);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_THAT(states, ElementsAre(GameState::Failed));
    // Even the right answer is refused once the level has failed, and failing alone does not mark
    // the level as played.
    EXPECT_FALSE(Guess(play, u"好久不见"));
    EXPECT_TRUE(log.Contains("Cannot submit guess when game is not in Playing state."));
    EXPECT_FALSE(UserProgressManager::Instance()->HasPlayedLevel(0));
}

TEST_F(GamePlayManagerTest, ARightGuessOnTheEighthAttemptWins) {
    GamePlayManager& play = Start();
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Guess(play, Wrong(i)));
    const auto outcome = play.SubmitGuess(u"好久不见");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->IsCorrect);
    EXPECT_FALSE(outcome->IsPartiallyCorrect);
    EXPECT_EQ(play.State(), GameState::Win);
    // A right guess uses up no attempt, so the count stays at the seven wrong ones.
    EXPECT_EQ(play.RetryCount(), 7);
}

TEST_F(GamePlayManagerTest, AGuessOfAnotherLengthChangesNothing) {
    GamePlayManager& play = Start();
    int events = 0;
    play.Listen(play.OnGuessSubmitted, [&](const GuessOutcome&) { ++events; });
    play.Listen(play.OnProgressChanged, [&](float) { ++events; });
    // The answer has four characters; these guesses have none, two and five. Each is refused with
    // one warning, and because Start() cleared the log the count is exactly 3. One counter serves
    // both listeners, so 0 means neither was called.
    for (const std::u16string guess : {u"", u"好久", u"好久不见了"}) EXPECT_FALSE(play.SubmitGuess(guess));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(play.RetryCount(), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 3u);
    EXPECT_TRUE(log.Contains("Guess length does not match answer length."));
}

// Against 好久不见, the guess 好心不安 matches at positions 0 and 2, so those two hint states become 2,
// the stage of a known character. Matching needs the same character in the same place; a same
// reading or a misplaced character leaves the state at 0. The full answer is reported as correct,
// not partly correct, and changes no hint state.
TEST_F(GamePlayManagerTest, PartlyRightGuessesMarkEveryMatchingPosition) {
    struct Case {
        std::u16string guess;
        bool partly;
        std::vector<std::int32_t> hintStates;
    };
    const std::vector<Case> cases = {
        {u"好心不安", true, {2, 0, 2, 0}},   // both matching places are known
        {u"号九步建", false, {0, 0, 0, 0}},  // same readings, no same character in its place
        {u"见好久不", false, {0, 0, 0, 0}},  // the characters elsewhere only
        {u"好久不见", false, {0, 0, 0, 0}},  // the answer itself
    };
    GamePlayManager& play = Start();
    std::vector<bool> heard;
    play.Listen(play.OnGuessSubmitted, [&](const GuessOutcome& o) { heard.push_back(o.IsPartiallyCorrect); });
    for (const auto& c : cases) {                                 // the answer comes last: until then level 0 stays current
        UserProgressManager::Instance()->ClearLevelInProgress();  // each case on level 0 begun afresh
        // The gameplay scene is already active, so Start() resets it in place and returns the same
        // object. The listener above stays attached across the cases only because of that.
        ASSERT_EQ(&Start(), &play);
        heard.clear();
        const auto outcome = play.SubmitGuess(c.guess);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->IsPartiallyCorrect, c.partly);
        EXPECT_THAT(heard, ElementsAre(c.partly));
        EXPECT_EQ(play.HintStates(), c.hintStates);
    }
}

TEST_F(GamePlayManagerTest, TheGuessIsAnnouncedBeforeTheWinAndTheLevelIsStoredBeforeIt) {
    GamePlayManager& play = Start();
    std::vector<std::string> order;
    play.Listen(play.OnGuessSubmitted, [&](const GuessOutcome& outcome) {
        order.push_back(outcome.IsCorrect ? "right guess" : "wrong guess");
    });
    // HasPlayedLevel is asked inside the callback, not after the guess, so "win, stored" can
    // appear only if the progress was written before the state change was announced.
    play.Listen(play.OnGameStateChanged, [&](GameState state) {
        order.push_back(state == GameState::Win && UserProgressManager::Instance()->HasPlayedLevel(0) ? "win, stored"
                                                                                                      : "other");
    });
    ASSERT_TRUE(Guess(play, u"好久不见"));
    EXPECT_THAT(order, ElementsAre("right guess", "win, stored"));
    // The level is the last played of the catalogue's category.
    const std::string& category = ImageLevelManager::Instance()->CurrentCategoryName();
    ASSERT_FALSE(category.empty());
    EXPECT_EQ(UserProgressManager::Instance()->GetLastPlayedLevelId(category), 0);
}

// The first reveal is tried while playing, the next after the failure and the last when already
// revealed. Only the middle one succeeds.
TEST_F(GamePlayManagerTest, RevealOnlyAfterAFailureAndOnce) {
    GamePlayManager& play = Start();
    EXPECT_FALSE(play.RevealAnswer(false));
    Fail(play);
    std::vector<GuessOutcome> rows;
    // Listening starts after the eight wrong guesses, so rows holds just the row that the reveal
    // announces.
    play.Listen(play.OnGuessSubmitted, [&](const GuessOutcome& outcome) { rows.push_back(outcome); });
    EXPECT_TRUE(play.RevealAnswer(false));
    EXPECT_EQ(play.State(), GameState::Revealed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Guess, u"好久不见");
    EXPECT_FALSE(rows[0].IsCorrect || rows[0].IsPartiallyCorrect);  // shown, not guessed
    EXPECT_EQ(rows[0].Characters.size(), 4u);
    // Unlike the failure itself, revealing the answer marks the level as played.
    EXPECT_TRUE(UserProgressManager::Instance()->HasPlayedLevel(0));
    EXPECT_FALSE(play.RevealAnswer(false));
    // The whole list of warnings is compared: one from the reveal while playing and one from the
    // second reveal. The eight wrong guesses add none.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>(2, "Can only reveal answer when game is in Failed state."));

    GamePlayManager& won = Start();
    ASSERT_TRUE(Guess(won, u"好久"));  // level 1 is current now: level 0 was played
    // The state is Win here, so the reveal is refused whatever the argument.
    EXPECT_FALSE(won.RevealAnswer(true));
}

// The rated flag belongs to the current level. The second rating of level 0 is dropped with a
// warning, and NextLevel clears the flag so that level 1 can be rated. The outbox therefore holds
// "good" and "normal", never "bad".
TEST_F(GamePlayManagerTest, OneRatingPerLevelAndNextOnlyAfterTheEnd) {
    GamePlayManager& play = Start();
    EXPECT_FALSE(play.NextLevel());
    EXPECT_TRUE(log.Contains("Can only go to next level when current level is Win or Revealed or Failed."));
    ASSERT_TRUE(Guess(play, u"好久不见"));
    play.SubmitLevelRating(LevelRating::Good);
    play.SubmitLevelRating(LevelRating::Bad);
    EXPECT_TRUE(log.Contains("Level has already been rated."));
    ASSERT_TRUE(play.NextLevel());
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevelIndex(), 1);
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_FALSE(play.LevelRated());
    play.SubmitLevelRating(LevelRating::Normal);
    std::vector<std::string> ratings;
    for (const auto& event : Outbox())
        if (event.event == "EventLevelRating") ratings.push_back(std::get<std::string>(Property(event, "rating")));
    EXPECT_THAT(ratings, ElementsAre("good", "normal"));
}

// The first argument is the stage the position is at now, and the state becomes one more:
// GetHint(0, 1) stores 1 at position 1, GetHint(1, 3) stores 2 at position 3. Valid positions are
// 0 to 3, so -1 and 4 test both edges.
TEST_F(GamePlayManagerTest, HintsSetTheNextStageOnlyWhilePlayingAndOnlyAtAnAnswerPosition) {
    GamePlayManager& play = Start();
    EXPECT_TRUE(play.GetHint(0, 1));
    EXPECT_TRUE(play.GetHint(1, 3));
    EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{0, 1, 0, 2}));
    for (const std::int32_t index : {-1, 4}) EXPECT_FALSE(play.GetHint(0, index));
    EXPECT_TRUE(log.Contains("Hint position 4 is not a position of the answer."));
    ASSERT_TRUE(Guess(play, u"好久不见"));
    EXPECT_FALSE(play.GetHint(0, 0));
    EXPECT_TRUE(log.Contains("Cannot get hint when game is not in Playing state."));
    // Neither the refused hints nor the win itself alters the stored states.
    EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{0, 1, 0, 2}));
}

TEST_F(GamePlayManagerTest, AdsAreAskedFromTheTwentyFirstMainLevelOnAndNeverInTheDailyCategory) {
    GamePlayManager& play = Start();
    // Indexes start at 0, so 19 is the twentieth level, the last without ads, and 20 is the
    // twenty-first.
    OpenIndex(play, 19);
    EXPECT_FALSE(play.OfferHintAd());
    EXPECT_FALSE(play.OfferRevealAd());
    OpenIndex(play, 20);
    for (int time = 0; time < 2; ++time) {  // asking records nothing: only an offer does
        EXPECT_TRUE(play.NeedPresentHintAd());
        EXPECT_TRUE(play.NeedPresentRevealAd());
    }
    EXPECT_TRUE(play.OfferHintAd());
    EXPECT_TRUE(play.OfferRevealAd());
    // Unlocking covers hints on this level only: the hint ad is no longer needed, while the reveal
    // ad is still offered.
    play.UnlockHint();
    EXPECT_FALSE(play.NeedPresentHintAd());
    EXPECT_FALSE(play.OfferHintAd());
    EXPECT_TRUE(play.OfferRevealAd());
    EXPECT_TRUE(UserProgressManager::Instance()->HasUnlockedHint(20));

    GamePlayManager& daily = Start(true);
    EXPECT_FALSE(daily.OfferHintAd());
    EXPECT_FALSE(daily.OfferRevealAd());

    // Ad events carry level_id as text, so it is read as a string here; std::get throws if the
    // property has another type.
    std::vector<std::string> ads;
    for (const auto& event : Outbox())
        if (event.event.find("Ad") != std::string::npos)
            ads.push_back(event.event + " " + std::get<std::string>(Property(event, "level_id")) + " " +
                          std::get<std::string>(Property(event, "type")));
    // The list follows the calls on level 20: two offers, the reward from UnlockHint, then the
    // second reveal offer. The refused hint offer, the NeedPresent questions, level 19 and the
    // daily category leave nothing.
    EXPECT_THAT(ads, ElementsAre("EventPresentAd 20 Hint", "EventPresentAd 20 Reveal", "EventGetAdReward 20 Hint",
                                 "EventPresentAd 20 Reveal"));
}

// With 25 main levels lastIndex is 24. There NextLevel still returns true, but it opens the notice
// instead of moving on, so the state stays Win and the index does not change.
TEST_F(GamePlayManagerTest, TheEndOfACategoryKeepsTheFinishedLevelAndShowsTheNoticeEachTime) {
    struct Case {
        bool daily;
        const char* message;
    };
    for (const Case& c : {Case{false, WaitingNextPanel::MainMessage1}, Case{true, WaitingNextPanel::TestMessage1}}) {
        GamePlayManager& play = Start(c.daily);
        const auto lastIndex = static_cast<std::int32_t>(ImageLevelManager::Instance()->CurrentCategory()->LevelIds.size()) - 1;
        OpenIndex(play, lastIndex);
        ASSERT_TRUE(Guess(play, u"好久"));
        auto* panels = PanelManager::Instance();
        // The second round shows that closing the notice does not use it up. One Pop leaves no
        // panel open, so each call pushed a single notice.
        for (int time = 0; time < 2; ++time) {
            ASSERT_TRUE(play.NextLevel());
            EXPECT_EQ(play.State(), GameState::Win);
            EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevelIndex(), lastIndex);
            auto* notice = dynamic_cast<WaitingNextPanel*>(panels->GetTopPanel());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->gameObject()->FindChild("Card/Message1")->GetComponent<engine::Text>()->GetText(), c.message);
            panels->Pop();
            EXPECT_FALSE(panels->IsAnyPanelOpen());
        }
    }
}

// The scene is loaded without StartGame, so no category has been chosen. The play still registers
// with the controller, but it has no hint states and sends no enter event. The empty guess would
// match an empty answer in length, so the message shows that the missing level is what refuses it.
TEST_F(GamePlayManagerTest, WithoutACurrentLevelNothingStartsAndGuessesAreRefused) {
    engine::SceneManager::LoadScene(GameManager::GamePlaySceneName);
    Frames(2);
    GamePlayManager* play = controller->CurrentGameManager();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->HintStates().empty());
    EXPECT_FALSE(Guess(*play, u""));
    EXPECT_TRUE(log.Contains("Cannot submit guess without a current level."));
    EXPECT_TRUE(EventNames().empty());
}

}  // namespace
}  // namespace game
