// The gameplay screen and the settings panel in the real gameplay scene, over the play fixture's
// levels (level 0 好久不见, the others 好久; daily levels 100..102).
#include <gmock/gmock.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ADManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Components/GuessCharBox.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "game/UI/Components/KeyboardInputController.h"
#include "game/UI/Components/SafeArea.h"
#include "game/UI/Components/SettingItemBool.h"
#include "game/UI/GamePlay/BoardLift.h"
#include "game/UI/GamePlay/BoardShape.h"
#include "game/UI/GamePlay/PlayingBottomUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/AccessibleTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiSystem.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

// Ends in a slash, so the tests append the rest of a scene path straight to it, as in Board +
// "HUD/SettingsButton".
const std::string Board = "Canvas/SafeArea/Board/";

class GamePlayScreenTest : public PlayFixture {
protected:
    // The screen of a player past the tutorial, which a new player meets on level 0.
    GamePlayScreenTest() { UserProgressManager::Instance()->MarkGuideCompleted(); }

    static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
    static std::string TextAt(const std::string& path) {
        const engine::GameObject* go = At(path);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<missing " + path + ">";
    }
    static engine::Color ColorAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->GetColor(); }
    static bool Shown(const std::string& bar) {
        const auto* group = At(Board + "Bottom/" + bar)->GetComponent<engine::CanvasGroup>();
        return group->Alpha() == 1 && group->Interactable() && group->BlocksRaycasts();
    }
    static void Click(const std::string& path) { At(path)->GetComponent<engine::Button>()->OnClick.Invoke(); }
    void OpenIndex(GamePlayManager& play, std::int32_t index) {
        ASSERT_TRUE(ImageLevelManager::Instance()->LoadLevelByIndex(index));
        play.ReloadLevel();
        Frames(1);
    }
    void FailLevel(GamePlayManager& play) {
        const bool four = ImageLevelManager::Instance()->CurrentLevel()->AnswerLength() == 4;
        for (int i = 0; i < GamePlayManager::MaxRetryCount; ++i) Guess(play, four ? Wrong(i) : Wrong(i).substr(2));
        Frames(1);
    }
    static std::string Repeated(const std::string& text, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) repeated += text;
        return repeated;
    }
    static std::string Row(int r) { return Board + "History/Viewport/Content/Row" + std::to_string(r); }
};

// The lift the boxes need comes out of the history first, which keeps one row's room once it has
// rows; the rest moves the whole board (the pictures) up.
TEST(BoardLift, TheHistoryShrinksFirstAndKeepsRoomForItsNewestRow) {
    const struct {
        float needed, history;
        bool rows;
        float within, whole;
    } cases[] = {
        {0, 600, true, 0, 0},        // keyboard down
        {-50, 600, false, 0, 0},     // the boxes clear it already
        {400, 600, false, 400, 0},   // room enough: the pictures stay
        {622, 620, false, 620, 2},   // no rows: the history may close entirely
        {622, 620, true, 444, 178},  // one row's room kept
        {300, 100, true, 0, 300},    // a history shorter than a row gives nothing
    };
    for (const auto& c : cases) {
        const BoardLift::Split split = BoardLift::SplitLift(c.needed, c.history, c.rows, 176);
        EXPECT_FLOAT_EQ(split.withinBoard, c.within) << c.needed << " " << c.history;
        EXPECT_FLOAT_EQ(split.wholeBoard, c.whole) << c.needed << " " << c.history;
    }
}

// Pages in canvas units: a phone and a tablet upright are one column, the tablet's pictures larger
// until the keyboard comes up; a landscape page puts the pictures in a column of their own, at
// least the bottom bar's width left to the board, the pictures fitted to what remains. On a page far
// wider than tall neither column grows past what it can use and the pair stands in the middle.
TEST(BoardShape, SplitsThePageByItsShapeAndFitsThePictures) {
    const struct {
        engine::Vector2 page;
        float pictures, board, margin, scale, scaleWithKeyboard;
    } cases[] = {
        {{1080, 1920}, 0, 1080, 0, 1, 1},                             // phone
        {{1080, 2400}, 0, 1080, 0, 1, 1},                             // tall phone
        {{1440, 1920}, 0, 1440, 0, 1.2f, 1},                          // 4:3 tablet
        {{3413, 1920}, 1706.5f, 1706.5f, 0, 1.5060185f, 1.5060185f},  // 1280x720
        {{4155, 1920}, 2077.5f, 2077.5f, 0, 1.8495371f, 1.8495371f},  // 1688x780: just within the board's widest
        {{2112, 1920}, 1032, 1080, 0, 0.8814815f, 0.8814815f},        // a window a little wider than tall
        {{6945, 1920}, 3760, 2160, 512.5f, 3.4074075f, 3.4074075f},   // 2532x700: the pictures as tall as the page lets them be
        {{19200, 1920}, 3760, 2160, 6640, 3.4074075f, 3.4074075f},    // 4000x400
    };
    for (const auto& c : cases) {
        const BoardShape::Columns columns = BoardShape::Split(c.page);
        EXPECT_FLOAT_EQ(columns.pictures, c.pictures) << c.page.x;
        EXPECT_FLOAT_EQ(columns.board, c.board) << c.page.x;
        EXPECT_FLOAT_EQ(columns.margin, c.margin) << c.page.x;
        EXPECT_FLOAT_EQ(columns.BoardTo() - columns.BoardFrom(), c.board / c.page.x) << c.page.x;
        EXPECT_FLOAT_EQ(BoardShape::PictureScale(c.page, false), c.scale) << c.page.x;
        EXPECT_FLOAT_EQ(BoardShape::PictureScale(c.page, true), c.scaleWithKeyboard) << c.page.x;
    }
}

TEST_F(GamePlayScreenTest, InputBoxesAreReusedFromLevelToLevelAndTheFillCountsAttempts) {
    GamePlayManager& play = Start();
    Frames(1);
    auto* bar = engine::Object::FindObjectOfType<PlayingBottomUIManager>();
    ASSERT_EQ(bar->CurrentInputBoxes().size(), 4u);
    const std::vector<engine::Button*> before = bar->CurrentInputBoxes();
    OpenIndex(play, 1);  // 好久: two boxes, the first two kept
    ASSERT_EQ(bar->CurrentInputBoxes().size(), 2u);
    EXPECT_EQ(bar->CurrentInputBoxes()[0], before[0]);
    EXPECT_EQ(bar->CurrentInputBoxes()[1], before[1]);
    OpenIndex(play, 0);
    EXPECT_EQ(bar->CurrentInputBoxes().size(), 4u);
    EXPECT_EQ(bar->CurrentInputBoxes()[0], before[0]);
    EXPECT_EQ(TextAt(Board + "LevelPanel/RefCaption"), "这是好酒");
    EXPECT_EQ(TextAt("Canvas/SafeArea/GuessInput/Panel/Field/Placeholder"), "输入 4 字词语");

    const auto* fill = At(Board + "Bottom/Playing/Progress/Fill")->GetComponent<engine::Image>();
    for (int i = 1; i < GamePlayManager::MaxRetryCount; ++i) {
        Guess(play, Wrong(i));
        EXPECT_FLOAT_EQ(fill->FillAmount(), static_cast<float>(i) / 8) << i;
        EXPECT_TRUE(Shown("Playing"));
    }
    Guess(play, Wrong(0));
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    EXPECT_TRUE(Shown("Reveal"));
    EXPECT_FALSE(Shown("Playing"));
    EXPECT_FALSE(Shown("Ending"));
}

// Colours exactly as the verdicts say: a correct character turns the whole box; otherwise the
// character, the syllable and (only with the right tone) the mark each take their verdict's colour.
TEST_F(GamePlayScreenTest, HistoryBoxesAreColouredByTheirVerdictsAndTheMarkStandsOverItsVowel) {
    const std::string root = engine::BuiltinResources::Root();
    engine::BuiltinResources::SetRoot(std::string(TANDLE_BINARY_DIR) + "/assets/Resources");  // the readings of the guesses
    PinyinTagger::Instance()->Init();
    engine::BuiltinResources::SetRoot(root);
    GamePlayManager& play = Start();
    Frames(1);
    Guess(play, u"好酒不见");  // 好 right; 酒 wrong, its reading jiu3 right here; 不见 right
    Guess(play, u"就好不见");  // 就 jiu4: reading elsewhere, wrong tone; 好 elsewhere
    Frames(1);
    const auto& colors = GuessCharBox::TextColorMap();
    const engine::Color green = colors.at(GuessResult::Correct), orange = colors.at(GuessResult::Exist),
                        grey = colors.at(GuessResult::Wrong);
    struct Case {
        std::string box;
        std::string character, pinyin;
        engine::Color characterColor, pinyinColor, toneColor;
    };
    for (const Case& c : {Case{Row(0) + "/Box0", "好", "hao", GuessCharBox::CorrectForgroundColor, GuessCharBox::CorrectForgroundColor,
                               GuessCharBox::CorrectForgroundColor},
                          Case{Row(0) + "/Box1", "酒", "jiu", grey, green, green},
                          Case{Row(1) + "/Box0", "就", "jiu", grey, orange, grey},
                          Case{Row(1) + "/Box1", "好", "hao", orange, orange, orange}}) {
        EXPECT_EQ(TextAt(c.box + "/Character"), c.character) << c.box;
        EXPECT_EQ(TextAt(c.box + "/Pinyin"), c.pinyin) << c.box;
        EXPECT_EQ(ColorAt(c.box + "/Character"), c.characterColor) << c.box;
        EXPECT_EQ(ColorAt(c.box + "/Pinyin"), c.pinyinColor) << c.box;
        EXPECT_EQ(ColorAt(c.box + "/Tone"), c.toneColor) << c.box;
    }
    auto* correctBox = At(Row(0) + "/Box0")->GetComponent<GuessCharBox>();
    auto* otherBox = At(Row(0) + "/Box1")->GetComponent<GuessCharBox>();
    EXPECT_EQ(correctBox->BoundParts().boxImage->Sprite(), correctBox->BoundParts().boxCorrectSprite);
    EXPECT_EQ(otherBox->BoundParts().boxImage->Sprite(), otherBox->BoundParts().boxSprite);
    // The mark of hao sits over its a, horizontally centred on it.
    auto* pinyin = At(Row(0) + "/Box0/Pinyin")->GetComponent<engine::Text>();
    const engine::Vector2 tone = engine::RectTransform::Of(At(Row(0) + "/Box0/Tone"))->WorldPosition();
    EXPECT_NEAR(tone.x, pinyin->GetCharWorldCenter(1).x, 0.5f);
}

// A screen reader reads each history row as one text: the characters with their toned readings and
// their verdicts in words, one word where all three agree; the boxes' own texts are not read again.
TEST_F(GamePlayScreenTest, AScreenReaderReadsEachHistoryRowAsItsCharactersReadingsAndVerdicts) {
    const std::string root = engine::BuiltinResources::Root();
    engine::BuiltinResources::SetRoot(std::string(TANDLE_BINARY_DIR) + "/assets/Resources");
    PinyinTagger::Instance()->Init();
    engine::BuiltinResources::SetRoot(root);
    GamePlayManager& play = Start();
    Frames(1);
    Guess(play, u"好酒不见");
    Guess(play, u"就好不见");
    Frames(1);
    std::vector<std::string> texts;
    for (const engine::AccessibleItem& item : engine::AccessibleTree::Read(engine::UiSystem::Current()))
        if (item.role == engine::AccessibleItem::Role::Text) texts.push_back(item.text);
    EXPECT_THAT(texts, testing::IsSupersetOf({"好 hǎo 正确；酒 jiǔ 字不在答案中，拼音正确，声调正确；不 bù 正确；见 jiàn 正确",
                                              "就 jiù 字不在答案中，拼音位置不对，声调不对；好 hǎo 位置不对；不 bù 正确；见 jiàn 正确"}));
    EXPECT_THAT(texts, testing::Not(testing::Contains("hao")));
}

TEST_F(GamePlayScreenTest, AFailedLevelOffersTheFreeRevealBelowIndexTwentyAndAVideoFromIt) {
    GamePlayManager& play = Start();
    Frames(1);
    FailLevel(play);
    EXPECT_TRUE(At(Board + "Bottom/Reveal/RevealButton"));
    EXPECT_FALSE(At(Board + "Bottom/Reveal/AdButton"));
    Click(Board + "Bottom/Reveal/RevealButton");
    Frames(1);
    EXPECT_EQ(play.State(), GameState::Revealed);
    EXPECT_EQ(TextAt(Row(8) + "/Box3/Character"), "见");  // the answer as the last row
    EXPECT_TRUE(Shown("Ending"));
    EXPECT_TRUE(At(Board + "Bottom/Ending/LoseButton"));
    EXPECT_FALSE(At(Board + "Bottom/Ending/WinButton"));

    OpenIndex(play, 20);
    FailLevel(play);
    EXPECT_FALSE(At(Board + "Bottom/Reveal/RevealButton"));
    ASSERT_TRUE(At(Board + "Bottom/Reveal/AdButton"));
    Frames(60);  // the built-in network loads a video in 0.5 s
    Click(Board + "Bottom/Reveal/AdButton");
    Frames(2);
    ASSERT_NE(At("HouseAd"), nullptr) << "the video plays";
    EXPECT_EQ(play.State(), GameState::Failed) << "nothing is revealed before the reward";
    Frames(5 * 60 + 2);  // the video's 5 seconds
    EXPECT_EQ(play.State(), GameState::Revealed);
    EXPECT_EQ(TextAt(Row(8) + "/Box1/Character"), "久");
    EXPECT_TRUE(Shown("Ending"));
    EXPECT_FALSE(log.Contains("Failed to show reward ad"));
    Click(Board + "Bottom/Ending/LoseButton");
    Frames(1);
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevelIndex(), 21);
}

// The built-in network set to have no video to give, before the game starts it.
struct NoFillSetting {
    // The destructor clears the settings, so the override does not reach the tests that follow.
    NoFillSetting() {
        std::string error;
        engine::Settings::Override("ads.local.fill=false", error);
    }
    ~NoFillSetting() { engine::Settings::Clear(); }
};

// Base classes are constructed in the order listed, so the override is in place before the play
// fixture is built, and they are destroyed in reverse, so it is cleared after the fixture is gone.
// Swapping the two bases would break this.
class GamePlayScreenNoFillTest : private NoFillSetting, public GamePlayScreenTest {};

TEST_F(GamePlayScreenNoFillTest, AVideoThatCannotBeShownLeavesTheRevealBarAsItWasWithTheReasonShown) {
    GamePlayManager& play = Start();
    OpenIndex(play, 20);
    FailLevel(play);
    Click(Board + "Bottom/Reveal/AdButton");
    Frames(60);  // the load asked for by the tap fails after 0.5 s
    const std::string reason = "广告加载失败(Reveal) code:20001 msg:暂无可播放的广告";
    EXPECT_EQ(play.State(), GameState::Failed);
    EXPECT_EQ(At("HouseAd"), nullptr);
    EXPECT_TRUE(log.Contains("Failed to show reward ad: " + reason));
    ASSERT_NE(engine::Toast::Current(), nullptr);
    EXPECT_EQ(engine::Toast::Current()->Message(), reason);
    EXPECT_TRUE(At(Board + "Bottom/Reveal/AdButton"));  // the bar as it was: the player may tap again
    Click(Board + "Bottom/Reveal/NextButton");
    Frames(1);
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevelIndex(), 21);
}

TEST_F(GamePlayScreenTest, ADailyLevelMustBeRatedBeforeMovingOnAndTheRatingRowKeepsOneChoice) {
    GamePlayManager& play = Start(true);
    Frames(1);
    const std::u16string answer = ImageLevelManager::Instance()->CurrentLevel()->Answer();
    Guess(play, answer);
    Frames(1);
    const std::string ending = Board + "Bottom/Ending/";
    EXPECT_TRUE(Shown("Ending"));
    EXPECT_FALSE(At(ending + "WinButton"));
    Click(ending + "Rating/Good");
    EXPECT_TRUE(At(ending + "WinButton"));
    Click(ending + "Rating/Good");  // again: cleared, hidden again
    EXPECT_FALSE(At(ending + "WinButton"));
    Click(ending + "Rating/Good");
    Click(ending + "Rating/Bad");
    auto* good = At(ending + "Rating/Good")->GetComponent<engine::Image>();
    auto* bad = At(ending + "Rating/Bad")->GetComponent<engine::Image>();
    EXPECT_NE(good->Sprite(), bad->Sprite());                                              // only Bad filled
    EXPECT_EQ(engine::RectTransform::Of(At(ending + "Rating"))->AnchoredPosition().y, 0);  // the daily layout
    Click(ending + "WinButton");
    EXPECT_THAT(EventNames(), ::testing::Contains("EventLevelRating"));
}

// A desktop keyboard with no text field taking it: Escape closes the top panel as a background click
// would; a letter opens the guess input and types; Enter goes on from the ending bar as its button
// does (a daily level only once rated) and from the reveal bar as its next button does.
TEST_F(GamePlayScreenTest, DesktopKeysCloseTheTopPanelTypeAndGoOnAsTheButtonsDo) {
    GamePlayManager& play = Start(true);
    Frames(1);
    auto& ui = engine::UiSystem::Current();
    Click(Board + "HUD/SettingsButton");
    ASSERT_TRUE(PanelManager::Instance()->IsAnyPanelOpen());
    ui.KeyDown(engine::Key::Escape);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());

    auto* input = engine::Object::FindObjectOfType<KeyboardInputController>();
    ui.TextInput("好");  // a letter with the dictionary loaded; here a character, which the field takes as typed
    EXPECT_TRUE(input->IsShown());
    EXPECT_TRUE(input->BoundParts().inputField->IsFocused());
    EXPECT_EQ(input->BoundParts().inputField->GetText(), "好");
    input->CloseInput();

    const auto* catalogue = ImageLevelManager::Instance();
    Guess(play, catalogue->CurrentLevel()->Answer());
    Frames(1);
    ui.KeyDown(engine::Key::Enter);  // a daily level: not before its rating
    EXPECT_EQ(play.State(), GameState::Win);
    EXPECT_EQ(catalogue->CurrentLevelIndex(), 0);
    Click(Board + "Bottom/Ending/Rating/Good");
    ui.KeyDown(engine::Key::Enter);
    Frames(1);
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_EQ(catalogue->CurrentLevelIndex(), 1);

    FailLevel(play);
    Frames(1);
    ASSERT_EQ(play.State(), GameState::Failed);
    ui.KeyDown(engine::Key::Enter);
    Frames(1);
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_EQ(catalogue->CurrentLevelIndex(), 2);
}

TEST_F(GamePlayScreenTest, AMainLevelWonShowsItsButtonAtOnceAndLeavingUnratedSendsNoRatingNorConfetti) {
    GamePlayManager& play = Start();
    Frames(1);
    Guess(play, u"好久不见");
    Frames(1);
    EXPECT_TRUE(At(Board + "Bottom/Ending/WinButton"));
    EXPECT_FALSE(At(Board + "Bottom/Ending/LoseButton"));
    EXPECT_TRUE(engine::Object::FindObjectOfType<engine::ParticleSystem>()->IsPlaying());
    Click(Board + "Bottom/Ending/WinButton");
    EXPECT_THAT(EventNames(), ::testing::Not(::testing::Contains("EventLevelRating")));
    Frames(1);
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevelIndex(), 1);
    EXPECT_TRUE(Shown("Playing"));
    EXPECT_FALSE(At(Row(0)));  // the history was emptied for the new level
    EXPECT_FALSE(engine::Object::FindObjectOfType<engine::ParticleSystem>()->IsPlaying()) << "the win's confetti ends with its level";
}

// At a level's end the newest row (here the revealed answer, after eight guesses) is scrolled into
// sight above the ending bar's share, statistics and pun buttons; the next level's history is as tall
// as before.
TEST_F(GamePlayScreenTest, TheLastRowStaysInSightAboveTheEndingBarsButtons) {
    GamePlayManager& play = Start();
    Frames(1);
    // Looks the object up and measures it anew on each call, so rectangles taken before and after
    // a layout change can be compared.
    auto rectOf = [](const std::string& path) { return engine::RectTransform::Of(At(path))->WorldRect(); };
    const engine::Rect playingViewport = rectOf(Board + "History/Viewport");
    FailLevel(play);
    Click(Board + "Bottom/Reveal/RevealButton");
    Frames(2);
    ASSERT_EQ(play.State(), GameState::Revealed);
    // World y grows upwards: min.y is a rectangle's lower edge and Max().y its upper one. The
    // row's lower edge must therefore lie above the upper edge of each button.
    const engine::Rect answerRow = rectOf(Row(8)), viewport = rectOf(Board + "History/Viewport");
    for (const char* button : {"ShareButton", "StatisticsButton", "PunButton"})
        EXPECT_GT(answerRow.min.y, rectOf(Board + "Bottom/Ending/" + button).Max().y) << button;
    // Both edges of the row must lie within the viewport, with half a unit of slack for rounding.
    EXPECT_GE(answerRow.min.y, viewport.min.y - 0.5f);
    EXPECT_LE(answerRow.Max().y, viewport.Max().y + 0.5f);

    Click(Board + "Bottom/Ending/LoseButton");
    Frames(2);
    ASSERT_EQ(play.State(), GameState::Playing);
    EXPECT_FLOAT_EQ(rectOf(Board + "History/Viewport").min.y, playingViewport.min.y);
}

// The guess input: only U+4E00..U+9FA5 enter the field, and no more than the answer has (what else is
// typed is taken out again with a toast that says why), the confirm look follows every edit, Done with
// the wrong count explains and keeps the text, and the panel rests on the keyboard.
TEST_F(GamePlayScreenTest, TheGuessInputCountsOnlyIdeographsAndRestsOnTheKeyboard) {
    Start();
    Frames(1);
    auto* input = engine::Object::FindObjectOfType<KeyboardInputController>();
    struct Filter {
        std::u16string typed, kept;
    };
    for (const Filter& f : {Filter{u"好久 不见", u"好久不见"}, Filter{u"hao jiu", u""}, Filter{u"好，久!2", u"好久"},
                            Filter{u"\u3400好\U00020000久", u"好久"}, Filter{u"\u4e00\u9fa5\u9fa6", u"\u4e00\u9fa5"}})
        EXPECT_EQ(KeyboardInputController::FilterInput(f.typed), f.kept);

    input->OpenInput();
    struct Typed {
        std::string typed, kept, toast;
        bool enabled;
    };
    for (const Typed& t : {Typed{"好久 不", "好久不", "只能输入汉字", false}, Typed{"好久不见", "好久不见", "", true},
                           Typed{"好久不见了好久不见", "好久不见", "最多输入 4 个字", true}, Typed{"abcd", "", "只能输入汉字", false},
                           Typed{"😀😀好久", "好久", "只能输入汉字", false}, Typed{Repeated("好", 64000), "好好好好", "最多输入 4 个字", true}}) {
        input->BoundParts().inputField->SetText("");
        if (engine::Toast::Current()) engine::Toast::Show("", 0);
        input->BoundParts().inputField->SetText(t.typed);
        EXPECT_EQ(input->BoundParts().inputField->GetText(), t.kept) << t.typed;
        if (!t.toast.empty()) {
            EXPECT_EQ(engine::Toast::Current()->Message(), t.toast) << t.typed;
        }
        const auto* shown = input->BoundParts().confirmButton->GetComponent<engine::Image>()->Sprite().get();
        EXPECT_EQ(shown, (t.enabled ? input->BoundParts().confirmButtonEnabledSprite : input->BoundParts().confirmButtonDisabledSprite).get()) << t.typed;
    }
    input->BoundParts().inputField->SetText("好久不");
    input->OnInputEndEdit(input->BoundParts().inputField->GetText(), engine::InputField::EndEditReason::KeyboardDone);
    EXPECT_EQ(engine::Toast::Current()->Message(), "需要输入 4 字词语");
    EXPECT_FALSE(input->IsShown());
    EXPECT_EQ(input->BoundParts().inputField->GetText(), "好久不");

    engine::UiSystem::Current().SetReferenceResolution({1080, 1920});
    engine::UiSystem::Current().SetScreenSize({3240, 5760});  // 3 pixels a canvas unit
    const float rest = input->BoundParts().defaultBottomPosY;
    for (const auto& [height, expected] : {std::pair{0, rest}, std::pair{-5, rest}, std::pair{900, rest + 300}}) {
        input->OnKeyboardHeightChanged(height);
        EXPECT_FLOAT_EQ(input->BoundParts().customInputPanel->AnchoredPosition().y, expected) << height;
    }
}

TEST_F(GamePlayScreenTest, TheSettingsPanelShowsTheLiveSwitchesAndSavesEachChangeOnce) {
    Start();
    Frames(1);
    SettingsManager::Instance()->SetBGMEnabled(false);
    std::vector<bool> music;
    const engine::Subscription listening = SettingsManager::Instance()->OnBGMEnabledChanged.Subscribe([&](bool on) { music.push_back(on); });
    Click(Board + "HUD/SettingsButton");
    Frames(1);
    auto* bgm = At("Panels/SettingPanel/Card/Music")->GetComponent<SettingItemBool>();
    EXPECT_FALSE(bgm->Value());
    EXPECT_EQ(bgm->BoundParts().button->GetComponent<engine::Image>()->Sprite(), bgm->BoundParts().emptySprite);
    EXPECT_TRUE(music.empty());  // showing the state changed nothing
    Click("Panels/SettingPanel/Card/Music/Switch");
    EXPECT_EQ(music, (std::vector<bool>{true}));
    EXPECT_TRUE(UserProgressManager::Instance()->CurrentProgress()->IsBGMEnabled);
    Click("Panels/SettingPanel/Card/CloseButton");
    Frames(1);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    Click(Board + "HUD/SettingsButton");
    Frames(1);
    Click("Panels/SettingPanel/Card/Music/Switch");
    EXPECT_EQ(music, (std::vector<bool>{true, false}));  // one handler: not called twice
    EXPECT_FALSE(UserProgressManager::Instance()->CurrentProgress()->IsBGMEnabled);
}

TEST_F(GamePlayScreenTest, TheSafeAreaCoversExactlyTheScreensSafePart) {
    Start();
    Frames(1);
    const engine::Vector2 screen = engine::UiSystem::Current().ScreenSize();
    engine::UiSystem::Current().SetSafeArea(engine::Rect{{0, screen.y * 0.05f}, {screen.x, screen.y * 0.9f}});  // a notch and a bar
    Frames(1);
    const auto* rt = engine::RectTransform::Of(At("Canvas/SafeArea"));
    EXPECT_FLOAT_EQ(rt->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().y, 0.95f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().x, 1);
    EXPECT_EQ(rt->OffsetMin(), (engine::Vector2{0, 0}));
    engine::UiSystem::Current().SetSafeArea(std::nullopt);
}

}  // namespace
}  // namespace game
