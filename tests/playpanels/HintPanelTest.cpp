// The hint panel on the real gameplay scene: one box per answer character, each submit uncovering the
// chosen box's next stage through the level play, the choice moving on (wrapping to the front), the
// same progress on reopening, and the lock of levels whose hints need a video.
#include <gtest/gtest.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ADManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/HintCharBox.h"
#include "game/UI/Components/VerdictMarks.h"
#include "game/UI/Components/VerdictPalette.h"
#include "game/UI/Panels/HintPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "playpanels/PlayPanelFixture.h"

namespace game {
namespace {

class HintPanelTest : public PlayPanelFixture {
protected:
    HintPanel& Open() {
        Tap("Canvas/SafeArea/Board/Bottom/Playing/HintButton");
        HintPanel* panel = Panel<HintPanel>();
        if (!panel) throw std::runtime_error("no hint panel");
        return *panel;
    }
    static HintCharBox& Box(HintPanel& panel, std::size_t i) { return *panel.CurrentHintBoxes().at(i); }
    static const CharBoxTextController::Parts& Texts(const HintCharBox& box) { return box.BoundParts().texts->BoundParts(); }
    static bool Chosen(HintPanel& panel, std::size_t i) { return Box(panel, i).BoundParts().selectedIndicator->ActiveSelf(); }
    static std::vector<std::int32_t> Progress(HintPanel& panel) {
        std::vector<std::int32_t> progress;
        for (const HintCharBox* box : panel.CurrentHintBoxes()) progress.push_back(box->Progress());
        return progress;
    }
    // The reward ad service anew on the built-in network with these settings: the game's own one
    // started with the defaults before a test could set any.
    void RestartAdsWith(std::initializer_list<const char*> settings) {
        engine::Object::Destroy(ADManager::Instance()->gameObject());
        Frames(1);
        std::string error;
        for (const char* setting : settings) ASSERT_TRUE(engine::Settings::Override(setting, error)) << error;
        ADManager::Instance();
        Frames(2);
    }
    // The level's hints are still locked, the panel open on the unlock button, and the player was last
    // shown `toast` (empty: nothing), which the panel also logged.
    void ExpectStillLocked(HintPanel& panel, GamePlayManager& play, std::int32_t levelId, const std::string& toast) {
        EXPECT_FALSE(UserProgressManager::Instance()->HasUnlockedHint(levelId));
        EXPECT_EQ(Panel<HintPanel>(), &panel);
        EXPECT_TRUE(panel.NeedPresentAd());
        EXPECT_TRUE(panel.BoundParts().unlockButton->gameObject()->ActiveSelf());
        EXPECT_FALSE(panel.BoundParts().submitButton->gameObject()->ActiveSelf());
        EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{0, 0}));
        const engine::Toast* shown = engine::Toast::Current();
        EXPECT_EQ(shown ? shown->Message() : "", toast) << "the last message shown";
        if (!toast.empty()) {
            EXPECT_TRUE(log.Contains("Failed to show reward ad: " + toast));
        }
        EXPECT_EQ(engine::GameObject::Find("HouseAd"), nullptr);
    }
    void TearDown() override { engine::Settings::Clear(); }
};

TEST_F(HintPanelTest, EachSubmitUncoversTheReadingThenTheCharacterOfTheChosenBox) {
    GamePlayManager& play = StartPastTheTutorial();  // level 0: 好久不见
    HintPanel& panel = Open();
    ASSERT_EQ(panel.CurrentHintBoxes().size(), 4u);
    EXPECT_EQ(Progress(panel), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(Chosen(panel, 0));
    EXPECT_FALSE(Chosen(panel, 1));
    EXPECT_TRUE(panel.BoundParts().submitButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel.BoundParts().unlockButton->gameObject()->ActiveSelf());

    Tap(panel.BoundParts().submitButton);
    HintCharBox& first = Box(panel, 0);
    EXPECT_EQ(Texts(first).pinyinText->GetText(), "hao");
    EXPECT_EQ(Texts(first).toneText->GetText(), "ˇ");
    EXPECT_EQ(Texts(first).characterText->GetText(), "");
    EXPECT_EQ(Texts(first).pinyinText->GetColor(), HintCharBox::CorrectColor);
    EXPECT_EQ(first.BoundParts().boxImage->Sprite(), first.BoundParts().boxSprite);
    EXPECT_TRUE(Chosen(panel, 0));

    Tap(panel.BoundParts().submitButton);
    EXPECT_EQ(Texts(first).characterText->GetText(), "好");
    for (engine::Text* text : {Texts(first).characterText, Texts(first).pinyinText, Texts(first).toneText}) EXPECT_EQ(text->GetColor(), HintCharBox::CorrectForgroundColor);
    EXPECT_EQ(first.BoundParts().boxImage->Sprite(), first.BoundParts().correctBoxSprite);
    EXPECT_FALSE(Chosen(panel, 0));
    EXPECT_TRUE(Chosen(panel, 1));
    EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{2, 0, 0, 0}));
}

// What a hint uncovers is right here: a reading carries the solid reading and tone marks, a character
// all three on the correct face, in the palette the settings ask for, and recoloured when it changes.
// Long answers still fit: five, six and eight boxes (the longest answer the content allows) all lie
// inside the card, in order and without overlapping.
TEST_F(HintPanelTest, TheBoxesOfLongAnswersStayInsideTheCard) {
    StartPastTheTutorial();
    HintPanel& panel = Open();
    const engine::Rect card = engine::RectTransform::Of(panel.gameObject()->FindChild("Card"))->WorldRect();
    for (const std::size_t count : {4u, 5u, 6u, 8u}) {
        SCOPED_TRACE(count);
        panel.Setup(std::vector<CharacterWithPinyin>(count, CharacterWithPinyin{u'好', std::make_shared<const Pinyin>(u"hao3")}));
        Frames(2);
        ASSERT_EQ(panel.CurrentHintBoxes().size(), count);
        float lastRight = card.min.x;
        for (const HintCharBox* box : panel.CurrentHintBoxes()) {
            const engine::Rect rect = engine::RectTransform::Of(box->gameObject())->WorldRect();
            EXPECT_GE(rect.min.x, lastRight);
            EXPECT_LE(rect.min.x + rect.size.x, card.min.x + card.size.x);
            EXPECT_GE(rect.min.y, card.min.y);
            EXPECT_LE(rect.min.y + rect.size.y, card.min.y + card.size.y);
            EXPECT_GT(rect.size.x, 80.f);  // still a box to tap
            lastRight = rect.min.x + rect.size.x;
        }
    }
}

TEST_F(HintPanelTest, UncoveredBoxesCarryTheRightHereMarksInEitherPalette) {
    StartPastTheTutorial();
    HintPanel& panel = Open();
    Tap(panel.BoundParts().submitButton);  // box 0: its reading
    Tap(panel.BoundParts().submitButton);  // box 0: its character
    Tap(panel.BoundParts().submitButton);  // box 1: its reading
    HintCharBox& full = Box(panel, 0);
    HintCharBox& reading = Box(panel, 1);
    HintCharBox& hidden = Box(panel, 2);
    auto visible = [](HintCharBox& box) {
        std::vector<bool> shown;
        for (const VerdictMarks::Mark& mark : box.BoundParts().verdictMarks->BoundParts().marks) shown.push_back(mark.image->gameObject()->ActiveSelf());
        return shown;
    };
    struct Case {
        bool colorBlind;
        engine::Color right, face;
    };
    for (const Case& c : {Case{true, VerdictPalette::ColorBlind().at(GuessResult::Correct), VerdictPalette::ColorBlindCorrectFace},
                          Case{false, HintCharBox::CorrectColor, VerdictPalette::StandardCorrectFace}}) {
        SettingsManager::Instance()->SetColorBlindMode(c.colorBlind);
        EXPECT_EQ(visible(full), (std::vector<bool>{true, true, true})) << c.colorBlind;
        EXPECT_EQ(visible(reading), (std::vector<bool>{false, true, true})) << c.colorBlind;
        EXPECT_EQ(visible(hidden), (std::vector<bool>{false, false, false})) << c.colorBlind;
        for (const VerdictMarks::Mark& mark : full.BoundParts().verdictMarks->BoundParts().marks) EXPECT_EQ(mark.image->Sprite(), mark.solidSprite);
        const VerdictMarks::Mark& readingMark = reading.BoundParts().verdictMarks->BoundParts().marks[VerdictMarks::Reading];
        EXPECT_EQ(readingMark.image->Sprite(), readingMark.solidSprite);
        EXPECT_EQ(readingMark.image->GetColor(), c.right) << c.colorBlind;
        EXPECT_EQ(Texts(reading).pinyinText->GetColor(), c.right) << c.colorBlind;
        EXPECT_EQ(reading.BoundParts().boxImage->GetColor(), engine::Color::White()) << c.colorBlind;
        EXPECT_EQ(full.BoundParts().boxImage->GetColor(), c.face) << c.colorBlind;
        EXPECT_EQ(Texts(full).characterText->GetColor(), HintCharBox::CorrectForgroundColor) << c.colorBlind;
    }
}

// Filling the last box moves the choice on from there, wrapping to the front past full boxes; a full
// box may be chosen but gives nothing; with every box full nothing is chosen and submit is off.
TEST_F(HintPanelTest, TheChoiceWrapsPastFullBoxesAndAFullPanelOffersNothing) {
    GamePlayManager& play = StartPastTheTutorial();
    HintPanel& panel = Open();
    Tap(panel.BoundParts().submitButton);
    Tap(panel.BoundParts().submitButton);  // box 0 full, box 1 chosen
    Tap(Box(panel, 3).GetComponent<engine::Button>());
    EXPECT_TRUE(Chosen(panel, 3));
    EXPECT_FALSE(Chosen(panel, 1));
    Tap(panel.BoundParts().submitButton);
    Tap(panel.BoundParts().submitButton);
    EXPECT_EQ(Progress(panel), (std::vector<std::int32_t>{2, 0, 0, 2}));
    EXPECT_EQ(panel.SelectedIndex(), 1);

    Tap(Box(panel, 0).GetComponent<engine::Button>());
    EXPECT_FALSE(Chosen(panel, 0));  // full: no indicator
    Tap(panel.BoundParts().submitButton);
    EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{2, 0, 0, 2}));
    EXPECT_EQ(panel.SelectedIndex(), 0);

    for (std::size_t box : {1u, 2u}) {
        Tap(Box(panel, box).GetComponent<engine::Button>());
        Tap(panel.BoundParts().submitButton);
        Tap(panel.BoundParts().submitButton);
    }
    EXPECT_EQ(Progress(panel), (std::vector<std::int32_t>{2, 2, 2, 2}));
    for (std::size_t box = 0; box < 4; ++box) EXPECT_FALSE(Chosen(panel, box)) << box;
    EXPECT_FALSE(panel.BoundParts().submitButton->Interactable());
}

// The panel shows the level play's states: reopening keeps them, a character guessed in place is
// full, and the next level's answer of two characters leaves two boxes.
TEST_F(HintPanelTest, ItShowsTheLevelPlaysStatesAcrossOpeningsGuessesAndLevels) {
    GamePlayManager& play = StartPastTheTutorial();
    HintPanel* panel = &Open();
    Tap(panel->BoundParts().submitButton);
    Tap(panel->BoundParts().closeButton);
    ASSERT_TRUE(Guess(play, u"一二不四"));  // 不 right in its place
    panel = &Open();
    EXPECT_EQ(Progress(*panel), (std::vector<std::int32_t>{1, 0, 2, 0}));
    EXPECT_TRUE(Chosen(*panel, 0));
    Tap(panel->BoundParts().closeButton);

    ASSERT_TRUE(Guess(play, u"好久不见"));
    ASSERT_TRUE(play.NextLevel());  // level 1: 好久
    Frames(2);
    panel = &Open();
    EXPECT_EQ(panel->CurrentHintBoxes().size(), 2u);
    EXPECT_EQ(Progress(*panel), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(engine::GameObject::Find("Panels/HintPanel/Card/HintBoxes")->GetComponentsInChildren<HintCharBox>().size(), 2u);
}

TEST_F(HintPanelTest, AHintForALevelNoLongerPlayedIsRefusedAndChangesNothing) {
    GamePlayManager& play = StartPastTheTutorial();
    HintPanel& panel = Open();
    ASSERT_TRUE(Guess(play, u"好久不见"));
    log.Clear();
    Tap(panel.BoundParts().submitButton);
    EXPECT_EQ(Progress(panel), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("Failed to get hint from game manager."));
}

// From the 21st level of the main category on, hints wait behind a video of the built-in ad network:
// a watched one unlocks the level's hints for good and spends the first at once.
TEST_F(HintPanelTest, ALockedLevelIsUnlockedForGoodByAWatchedVideo) {
    GamePlayManager& play = StartPastTheTutorial(GamePlayManager::FirstAdLevelIndex);
    const std::int32_t levelId = ImageLevelManager::Instance()->CurrentLevel()->Id();
    RestartAdsWith({"ads.local.load_delay=0", "ads.local.video_seconds=1"});
    HintPanel& panel = Open();
    EXPECT_TRUE(panel.NeedPresentAd());
    EXPECT_FALSE(panel.BoundParts().submitButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel.BoundParts().unlockButton->gameObject()->ActiveSelf());
    Frames(5);  // the video loads
    Tap(panel.BoundParts().unlockButton);
    Frames(2 * 60);  // it plays for a second and gives its reward at the end
    EXPECT_TRUE(UserProgressManager::Instance()->HasUnlockedHint(levelId));
    EXPECT_TRUE(panel.BoundParts().submitButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel.BoundParts().unlockButton->gameObject()->ActiveSelf());
    EXPECT_EQ(play.HintStates(), (std::vector<std::int32_t>{1, 0}));
    Tap(panel.BoundParts().closeButton);
    HintPanel& again = Open();
    EXPECT_TRUE(again.BoundParts().submitButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(again.BoundParts().unlockButton->gameObject()->ActiveSelf());
}

// A video that gives no reward leaves the level's hints locked and the panel open: the player reads
// why when the network tells, and nothing when the video was closed before its reward.
struct UnrewardedVideo {
    const char* name;
    const char* setting;
    std::string toast;  // empty: none
};

void PrintTo(const UnrewardedVideo& video, std::ostream* out) { *out << video.setting; }

class HintPanelUnrewardedTest : public HintPanelTest, public ::testing::WithParamInterface<UnrewardedVideo> {};

TEST_P(HintPanelUnrewardedTest, LeavesTheHintsLockedAndSaysWhy) {
    GamePlayManager& play = StartPastTheTutorial(GamePlayManager::FirstAdLevelIndex);
    const std::int32_t levelId = ImageLevelManager::Instance()->CurrentLevel()->Id();
    RestartAdsWith({"ads.local.load_delay=0", "ads.local.video_seconds=2", GetParam().setting});
    HintPanel& panel = Open();
    Frames(5);
    Tap(panel.BoundParts().unlockButton);
    Frames(4 * 60);
    ExpectStillLocked(panel, play, levelId, GetParam().toast);
}

TEST_F(HintPanelTest, AnUnlockBeforeTheAdNetworkHasStartedIsRefusedWithItsMessage) {
    GamePlayManager& play = StartPastTheTutorial(GamePlayManager::FirstAdLevelIndex);
    const std::int32_t levelId = ImageLevelManager::Instance()->CurrentLevel()->Id();
    engine::Object::Destroy(ADManager::Instance()->gameObject());
    Frames(1);
    HintPanel& panel = Open();  // makes the service anew: it starts the network on its first frame
    Tap(panel.BoundParts().unlockButton);
    Frames(4 * 60);
    ExpectStillLocked(panel, play, levelId, "广告初始化中，请稍后再试");
}

INSTANTIATE_TEST_SUITE_P(
    HintPanel, HintPanelUnrewardedTest,
    ::testing::Values(UnrewardedVideo{"no_fill", "ads.local.fill=false", "广告加载失败(Hint) code:20001 msg:暂无可播放的广告"},
                      UnrewardedVideo{"load_fails", "ads.local.fail_load=true", "广告加载失败(Hint) code:40000 msg:广告请求失败"},
                      UnrewardedVideo{"show_fails", "ads.local.fail_show=true", "视频播放错误"},
                      UnrewardedVideo{"closed_before_the_reward", "ads.local.close_before_reward=true", ""}),
    [](const ::testing::TestParamInfo<UnrewardedVideo>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
