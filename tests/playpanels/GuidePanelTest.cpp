// The tutorial on the real gameplay scene: when it starts, its twelve steps and which taps move them,
// the guesses it submits, where its explanations stand, and what is remembered when it ends.
#include <gtest/gtest.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/UI/Panels/GuidePanel.h"
#include "game/UI/Panels/HelpPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playpanels/PlayPanelFixture.h"

namespace game {
namespace {

class GuidePanelTest : public PlayPanelFixture {
protected:
    // A new player starting the main category lands on level 0 with the guide open.
    GuidePanel& StartNewPlayer() {
        Start();
        Frames(1);
        GuidePanel* panel = Panel<GuidePanel>();
        if (!panel) throw std::runtime_error("no guide panel");
        return *panel;
    }
    static engine::RectTransform* HistoryBox(std::size_t row, std::size_t box) {
        engine::GameObject* content = engine::GameObject::Find("Canvas/SafeArea/Board/History/Viewport/Content");
        return engine::RectTransform::Of(content->Child(row)->Child(box));
    }
    static std::size_t HistoryRows() {
        return engine::GameObject::Find("Canvas/SafeArea/Board/History/Viewport/Content")->ChildCount();
    }
};

TEST_F(GuidePanelTest, ANewPlayerIsGuidedThroughTheFourGuessesAndTheTutorialIsRemembered) {
    GuidePanel& guide = StartNewPlayer();
    GamePlayManager& play = *controller->CurrentGameManager();
    EXPECT_EQ(guide.CurrentStep(), 1);
    EXPECT_EQ(BottomArea()->Alpha(), 0);
    EXPECT_FALSE(BottomArea()->Interactable());
    EXPECT_FALSE(BottomArea()->BlocksRaycasts());
    EXPECT_TRUE(guide.BoundParts().hand->gameObject()->ActiveSelf());
    EXPECT_EQ(guide.BoundParts().hand->AnchoredPosition(), guide.BoundParts().handPositionOnInputBox);

    // Taps that do nothing at step 1: background, confirm.
    Tap(guide.BoundParts().backgroundClickTarget);
    guide.BoundParts().confirmButton->OnClick.Invoke();
    EXPECT_EQ(guide.CurrentStep(), 1);

    Tap(guide.BoundParts().inputBoxes[0]);
    EXPECT_EQ(guide.CurrentStep(), 2);
    EXPECT_EQ(guide.BoundParts().inputField->GetText(), "没有酒了");
    EXPECT_EQ(guide.BoundParts().inputGroup->Alpha(), 1);
    EXPECT_EQ(guide.BoundParts().hand->AnchoredPosition(), guide.BoundParts().handPositionOnConfirmButton);
    Tap(guide.BoundParts().backgroundClickTarget);  // nothing at step 2 either
    EXPECT_EQ(guide.CurrentStep(), 2);

    Tap(guide.BoundParts().confirmButton);
    EXPECT_EQ(guide.CurrentStep(), 3);
    EXPECT_EQ(HistoryRows(), 1u);
    EXPECT_EQ(play.RetryCount(), 0);  // a sample guess costs no attempt
    EXPECT_FLOAT_EQ(guide.BoundParts().progressFill->FillAmount(), 0);
    EXPECT_FALSE(guide.BoundParts().hand->gameObject()->ActiveSelf());
    EXPECT_EQ(guide.BoundParts().inputGroup->Alpha(), 0);
    EXPECT_EQ(guide.BoundParts().msgText->GetText(), GuidePanel::ReadingMessage);

    // The background points at the input box again; at step 4 it does nothing.
    Tap(guide.BoundParts().backgroundClickTarget);
    EXPECT_EQ(guide.CurrentStep(), 4);
    EXPECT_FALSE(guide.BoundParts().msgBubble->gameObject()->ActiveSelf());
    Tap(guide.BoundParts().backgroundClickTarget);
    EXPECT_EQ(guide.CurrentStep(), 4);
    Tap(guide.BoundParts().inputBoxes[3]);
    Tap(guide.BoundParts().inputBoxes[1]);  // nothing at step 5
    EXPECT_EQ(guide.BoundParts().inputField->GetText(), "没有好酒");
    Tap(guide.BoundParts().confirmButton);
    EXPECT_EQ(guide.CurrentStep(), 6);
    EXPECT_EQ(guide.BoundParts().msgText->GetText(), GuidePanel::CharacterMessage);

    // An input box at an explanation step skips to the filled-in word.
    Tap(guide.BoundParts().inputBoxes[2]);
    EXPECT_EQ(guide.CurrentStep(), 8);
    EXPECT_EQ(guide.BoundParts().inputField->GetText(), "好酒消失");
    Tap(guide.BoundParts().confirmButton);
    EXPECT_EQ(guide.BoundParts().msgText->GetText(), GuidePanel::CorrectMessage);
    Tap(guide.BoundParts().inputBoxes[0]);
    Tap(guide.BoundParts().confirmButton);
    EXPECT_EQ(guide.CurrentStep(), 12);
    EXPECT_EQ(HistoryRows(), 4u);
    EXPECT_FLOAT_EQ(guide.BoundParts().progressFill->FillAmount(), 0);  // "8 attempts" over a bar that has them all
    EXPECT_EQ(guide.BoundParts().msgText->GetText(), GuidePanel::AttemptsMessage);
    EXPECT_FALSE(UserProgressManager::Instance()->CurrentProgress()->IsGuideCompleted);

    Tap(guide.BoundParts().backgroundClickTarget);
    Frames(1);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    EXPECT_TRUE(UserProgressManager::Instance()->CurrentProgress()->IsGuideCompleted);
    EXPECT_EQ(BottomArea()->Alpha(), 1);
    EXPECT_TRUE(BottomArea()->Interactable());
    EXPECT_TRUE(BottomArea()->BlocksRaycasts());
    // The four samples cost nothing and count nowhere: all eight attempts are left, no guess is
    // kept or counted, and a first-try win counts as one guess.
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_EQ(play.RetryCount(), 0);
    EXPECT_TRUE(play.Guesses().empty());
    EXPECT_FALSE(UserProgressManager::Instance()->InProgressLevel().IsSet());
    ASSERT_TRUE(Guess(play, u"好久不见"));
    EXPECT_EQ(UserProgressManager::Instance()->Statistics().WinsAfter(1), 1);
}

TEST_F(GuidePanelTest, AnInputBoxTapAtTheLastStepEndsItToo) {
    GuidePanel& guide = StartNewPlayer();
    guide.SetStep(11);
    Tap(guide.BoundParts().confirmButton);
    Tap(guide.BoundParts().inputBoxes[1]);
    Frames(1);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    EXPECT_TRUE(UserProgressManager::Instance()->CurrentProgress()->IsGuideCompleted);
}

// Each explanation's bubble has its tail over the box it explains, the bubble wholly above that box
// and inside the screen; the last one stands above the attempts bar.
TEST_F(GuidePanelTest, ExplanationsStandAboveTheBoxesTheyExplain) {
    GuidePanel& guide = StartNewPlayer();
    struct Case {
        std::int32_t step;
        std::size_t row, box;
    };
    engine::RectTransform* card = engine::RectTransform::Of(guide.BoundParts().msgBubble->gameObject()->FindChild("Card"));
    const engine::Rect screen = engine::RectTransform::Of(guide.gameObject())->WorldRect();
    for (const Case& c : {Case{3, 0, 2}, Case{6, 1, 2}, Case{9, 2, 0}}) {
        guide.SetStep(c.step - 1);
        Tap(guide.BoundParts().confirmButton);
        Frames(1);
        ASSERT_EQ(guide.CurrentStep(), c.step);
        const engine::Rect box = HistoryBox(c.row, c.box)->WorldRect();
        const engine::Rect bubble = card->WorldRect();
        const engine::Vector2 tip = guide.BoundParts().msgBubble->WorldPosition();
        EXPECT_NEAR(tip.x, box.Center().x, 0.5f) << "step " << c.step;
        EXPECT_GT(bubble.min.y, box.Max().y) << "step " << c.step;
        EXPECT_GE(bubble.min.x, screen.min.x) << "step " << c.step;
        EXPECT_LE(bubble.Max().x, screen.Max().x) << "step " << c.step;
    }
    guide.SetStep(11);
    Tap(guide.BoundParts().confirmButton);
    Frames(1);
    EXPECT_GT(card->WorldRect().min.y, guide.BoundParts().progressTransform->WorldRect().Max().y);
    EXPECT_NEAR(guide.BoundParts().msgBubble->WorldPosition().x, guide.BoundParts().progressTransform->WorldRect().Center().x, 0.5f);
}

// In the colour-blind palette the explanations name its colours and the marks; the help page too.
TEST_F(GuidePanelTest, TheExplanationsAndTheHelpFollowTheColourBlindPalette) {
    SettingsManager::Instance()->SetColorBlindMode(true);
    GuidePanel& guide = StartNewPlayer();
    struct Case {
        std::int32_t step;
        std::string message;
    };
    for (const Case& c : {Case{3, "读音显示为<color=#ffb000>琥珀色</color>、下方带点线，说明这个读音正确，但位置不正确，对应的字也不是这个。"},
                          Case{6, "字显示为<color=#ffb000>琥珀色</color>、下方带点线，说明这个字在答案中出现，但位置不正确。"},
                          Case{9, "字或读音显示为<color=#5aaaff>蓝色</color>、下方带实线，说明在答案中出现，且位置也正确。"}}) {
        guide.SetStep(c.step - 1);
        Tap(guide.BoundParts().confirmButton);
        EXPECT_EQ(guide.BoundParts().msgText->GetText(), c.message) << "step " << c.step;
    }
    PanelManager::Instance()->PopAll();
    Frames(2);
    for (bool colorBlind : {true, false}) {
        SettingsManager::Instance()->SetColorBlindMode(colorBlind);
        Tap("Canvas/SafeArea/Board/HUD/HelpButton");
        auto* help = Panel<HelpPanel>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->BoundParts().rulesText->GetText(), HelpPanel::Rules(colorBlind));
        EXPECT_NE(help->BoundParts().rulesText->GetText().find(colorBlind ? "蓝色" : "绿色"), std::string::npos);
        Tap(help->BoundParts().closeButton);
    }
}

// Closed any other way (here by PopAll), the tutorial is not remembered and the bottom area comes back.
TEST_F(GuidePanelTest, ClosingTheGuideEarlyRemembersNothingAndBringsTheBottomBack) {
    StartNewPlayer();
    PanelManager::Instance()->PopAll();
    Frames(2);
    EXPECT_FALSE(UserProgressManager::Instance()->CurrentProgress()->IsGuideCompleted);
    EXPECT_EQ(BottomArea()->Alpha(), 1);
    EXPECT_TRUE(BottomArea()->Interactable());
}

TEST_F(GuidePanelTest, NoGuideOnAnotherLevelOrOnceItIsDone) {
    for (std::int32_t index : {0, 3}) {
        StartPastTheTutorial(index);
        Frames(2);
        EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen()) << index;
        EXPECT_EQ(BottomArea()->Alpha(), 1) << index;
        UserProgressManager::Instance()->LoadProgress(GameProgress());  // a new player for the next round
    }
    // A new player whose category resumes past level 0 meets no guide either.
    UserProgressManager::Instance()->MarkLevelAsPlayed(0, "Main");
    controller->ReturnToMenu();
    Frames(2);
    Start();
    Frames(2);
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevel()->Id(), 1);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
}

TEST_F(GuidePanelTest, TheHelpPanelOpensFromTheHeadsUpBarAndClosesOnItsButtonOrTheBackground) {
    StartPastTheTutorial();
    Frames(1);
    Tap("Canvas/SafeArea/Board/HUD/HelpButton");
    auto* help = Panel<HelpPanel>();
    ASSERT_NE(help, nullptr);
    Tap(help->BoundParts().closeButton);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    Tap("Canvas/SafeArea/Board/HUD/HelpButton");
    ASSERT_NE(Panel<HelpPanel>(), nullptr);
    Tap(PanelManager::Instance()->Mask());
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
}

}  // namespace
}  // namespace game
