/*
 * Builds the gameplay screen's object tree and wires it up. Each Build function makes one region,
 * adds the component that runs it and hands that component its widgets through Bind; the public
 * Build calls them, gathers the managers in one Parts value and binds the screen with it last.
 * History rows, guess boxes and input boxes are passed on as function pointers, so they are made
 * later by the managers that need them. Some objects are found again by name with FindChild, so
 * renaming one means changing its lookups too. The lower edges come from shared constants, which
 * keeps the history clear of the bars.
 */
#include "game/Scenes/GamePlayScreen.h"

#include <string>

#include "game/Scenes/CharBoxWidgets.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/GuessCharBox.h"
#include "game/UI/Components/GuessHistoryItem.h"
#include "game/UI/Components/InputCharBox.h"
#include "game/UI/Components/KeyboardInputController.h"
#include "game/UI/Components/RatingButton.h"
#include "game/UI/Components/RatingGroup.h"
#include "game/UI/Components/DailyCountdown.h"
#include "game/UI/Components/PanelButton.h"
#include "game/UI/Panels/PunPanel.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "game/UI/GamePlay/BoardLift.h"
#include "game/UI/GamePlay/BoardShape.h"
#include "game/UI/GamePlay/EndingBottomUIManager.h"
#include "game/UI/GamePlay/GameHUDManager.h"
#include "game/UI/GamePlay/GamePlayUIManager.h"
#include "game/UI/GamePlay/GuessHistoryUIManager.h"
#include "game/UI/GamePlay/HistoryInset.h"
#include "game/UI/GamePlay/LevelInfoUIManager.h"
#include "game/UI/GamePlay/LevelPanelUIManger.h"
#include "game/UI/GamePlay/PlayingBottomUIManager.h"
#include "game/UI/GamePlay/RevealBottomUIManager.h"
#include "game/UI/GamePlay/ShareResultUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace game {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr Vector2 PictureSize{495, 383};  // the level pictures are 4:3, with a frame
constexpr Vector2 BoxSize = CharBoxWidgets::BoxSize;
// The ending bar's six anchored heights, spread by this much so that its 144-unit targets do not overlap.
constexpr float EndingSpread = 1.7f;
constexpr float EndingRaise = 120;  // the ending bar reaches this far above the bottom area, for the spread
// The ending bar's row of share, statistics and pun buttons stands this far above the bar's top edge;
// while it shows, the history's bottom edge rises above it.
constexpr float EndingLinksLift = 30, EndingLinksHeight = 130;
// Split evenly by BuildHistory, 8 above the rows and 8 below; Build adds the whole 16 to a row's
// height for BoardLift.
constexpr float HistoryRowPadding = 16;  // the history list's padding, above and below its rows together
// 20 + 540 + 10 = 570: the history ends 10 units above the bottom area.
constexpr float HistoryBottom = GamePlayScreen::BoardBottom + GamePlayScreen::BottomHeight + 10;
// 20 + 540 + 120 + 30 + 10 = 720. The ending bar's top edge is at 680 and its links reach up to
// 710, which leaves the same gap of 10.
constexpr float HistoryBottomAtEnding = GamePlayScreen::BoardBottom + GamePlayScreen::BottomHeight + EndingRaise + EndingLinksLift + 10;

RectTransform* Stretched(const std::string& name, engine::GameObject* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

// Adds a new group on each call, so an object should pass through here once. Build does this for
// the three bars itself, which is why their builders do not.
engine::CanvasGroup* Group(RectTransform* rt) { return rt->gameObject()->AddComponent<engine::CanvasGroup>(); }

// The top is measured down from the parent's top edge, and a negative one lifts the button above
// it, as the ending links do. The x is an offset from the parent's centre line.
engine::Button* Button(engine::GameObject* parent, const std::string& name, float top, Vector2 size, const std::string& text,
                       Color fill, float x = 0) {
    return SolidButton(FromTop(name, parent, top, size, x)->gameObject(), text, fill);
}

// ---- Templates ----------------------------------------------------------------------------------

GuessCharBox* MakeGuessBox(engine::GameObject* row) {
    // The count is read before the box joins the row, so the first is Box0, the next Box1.
    // Automation paths rely on these names.
    RectTransform* rt = RectTransform::Create("Box" + std::to_string(row->ChildCount()), row);
    rt->SetSizeDelta(BoxSize);
    auto* background = rt->gameObject()->AddComponent<engine::Image>();
    CharBoxTextController* texts = CharBoxWidgets::AddTexts(rt);
    auto* box = rt->gameObject()->AddComponent<GuessCharBox>();
    // Both sprites are made when the first box is built and then shared by the later ones. They
    // must keep the size of BoxSize, which is written out here as 150 by 160.
    static const auto face = SpriteFactory::RoundedBox(150, 160, 22, palette::BoxFace);
    static const auto correctFace = SpriteFactory::RoundedBox(150, 160, 22, Color::White());
    box->Bind({.boxSprite = face,
               .boxCorrectSprite = correctFace,
               .boxImage = background,
               .texts = texts,
               .verdictMarks = CharBoxWidgets::AddVerdictMarks(rt)});
    return box;
}

GuessHistoryItem* MakeHistoryRow(engine::GameObject* content) {
    RectTransform* rt = RectTransform::Create("Row" + std::to_string(content->ChildCount()), content);
    // The width is left at 0 because the history's column sets it. The column does not control
    // heights, so the 160 given here is what the row keeps.
    rt->SetSizeDelta({0, BoxSize.y});
    auto* layout = rt->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // Four boxes, for example, take 4 * 150 + 3 * 18 = 654 units, centred in the row.
    layout->SetSpacing(18);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* item = rt->gameObject()->AddComponent<GuessHistoryItem>();
    // The row starts without boxes; the item gets the function that makes them.
    item->Bind({.characterBoxPrefab = &MakeGuessBox});
    return item;
}

// ---- The screen's parts -------------------------------------------------------------------------

GameHUDManager* BuildHud(engine::GameObject* board, LevelInfoUIManager*& info) {
    // Returns the HUD's manager and hands the level info out through the reference, since that is
    // the one GamePlayUIManager::Parts asks for.
    RectTransform* hud = FromTop("HUD", board, 0, {1080, BoardShape::HudHeight});
    auto* manager = hud->gameObject()->AddComponent<GameHUDManager>();
    Group(hud);
    // At 430 from the centre, a button 190 wide spans 335 to 525. That stays inside the strip's
    // half width of 540 and clear of the level info, which ends at 300.
    manager->Bind({.settingButton = Button(hud->gameObject(), "SettingsButton", 14, {190, 144}, "设置", palette::Slate, -430),
                   .helpButton = Button(hud->gameObject(), "HelpButton", 14, {190, 144}, "帮助", palette::Slate, 430)});
    RectTransform* levelInfo = FromTop("LevelInfo", hud->gameObject(), 14, {600, 144});
    info = levelInfo->gameObject()->AddComponent<LevelInfoUIManager>();
    // The author's line ends at 14 + 66 + 54 = 134 from the HUD's top, exactly where the daily's
    // line begins. Moving either text means moving the countdown as well.
    info->Bind({.levelIdText = AddText(FromTop("LevelId", levelInfo->gameObject(), 0, {600, 70})->gameObject(), "", 48, palette::Ink),
                .levelAuthorText =
                    AddText(FromTop("Author", levelInfo->gameObject(), 66, {600, 54})->gameObject(), "", 38, palette::SoftInk)});
    // The daily's line sits between the author and the pictures, clear of both.
    RectTransform* daily = FromTop("DailyCountdown", hud->gameObject(), 134, {800, 40});
    auto* countdown = daily->gameObject()->AddComponent<DailyCountdown>();
    // 32 units: 12 dp on the smallest scale there is, a landscape screen 720 pixels high.
    countdown->Bind({.text = AddText(daily->gameObject(), "", 32, palette::SoftInk), .onlyInDailyCategory = true});
    return manager;
}

LevelPanelUIManger* BuildLevelPanel(engine::GameObject* board) {
    RectTransform* panel = FromTop("LevelPanel", board, BoardShape::PicturesTop, BoardShape::PanelSize);
    auto* manager = panel->gameObject()->AddComponent<LevelPanelUIManger>();
    // Makes one framed picture: the frame's own image is the border, and the picture inside it is
    // inset by 6 on each side, leaving 483 by 371. Both pictures come from here, so they differ
    // only in name and position.
    auto picture = [&](const char* name, float x) {
        RectTransform* frame = FromTop(name, panel->gameObject(), 0, PictureSize, x);
        frame->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Line);
        RectTransform* inner = RectTransform::Create("Picture", frame->gameObject());
        inner->Stretch({6, 6}, {-6, -6});
        auto* image = inner->gameObject()->AddComponent<engine::Image>();
        // Keeps the picture's proportions inside the inset area, whose shape is not exactly 4:3.
        image->SetPreserveAspect(true);
        // Neither the picture nor the message takes touches, so a tap on them reaches the frame,
        // where LoadedPicture sits.
        image->SetRaycastTarget(false);
        // Over the picture while it loads, or when it failed (a tap on the frame retries then).
        auto* loaded = frame->gameObject()->AddComponent<engine::LoadedPicture>();
        loaded->image = image;
        loaded->message = Label(frame->gameObject(), "Message", "", 40, palette::SoftInk);
        loaded->message->SetRaycastTarget(false);
        return loaded;
    };
    // (495 + 30) / 2 = 262.5, so the pictures span -510 to -15 and 15 to 510 around the centre,
    // with a gap of 30. The captions reuse this offset to stay centred under their pictures.
    const float half = (PictureSize.x + 30) / 2;
    engine::LoadedPicture* ref = picture("RefPicture", -half);
    engine::LoadedPicture* puzzle = picture("PuzzlePicture", half);
    // The captions run from 393 to 463 below the panel's top and the level type from 467 to 527,
    // so the three texts do not overlap. All start empty.
    manager->Bind({
        .refImage = ref->image.Get(),
        .puzzleImage = puzzle->image.Get(),
        .refPicture = ref,
        .puzzlePicture = puzzle,
        .refText = AddText(FromTop("RefCaption", panel->gameObject(), PictureSize.y + 10, {PictureSize.x, 70}, -half)->gameObject(), "", 46, palette::Ink),
        .puzzleText = AddText(FromTop("PuzzleCaption", panel->gameObject(), PictureSize.y + 10, {PictureSize.x, 70}, half)->gameObject(), "", 46, palette::Ink),
        .levelTypeText = AddText(FromTop("Type", panel->gameObject(), PictureSize.y + 84, {800, 60})->gameObject(), "", 40, palette::SoftInk),
    });
    return manager;
}

GuessHistoryUIManager* BuildHistory(engine::GameObject* board, HistoryInset*& insetOut) {
    RectTransform* area = RectTransform::Create("History", board);
    // Anchored to all four edges of the board, so the list takes whatever height is left between
    // the pictures and the bottom area. The lower offset set here is the playing one, the same
    // value the inset gets as playingBottom.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetOffsetMin({40, HistoryBottom});
    area->SetOffsetMax({-40, -(BoardShape::PicturesTop + BoardShape::PanelSize.y + BoardShape::HistoryGap)});
    RectTransform* viewport = Stretched("Viewport", area->gameObject());
    // Clips rows that scroll out of the area, so they do not show over the pictures or the bars.
    viewport->gameObject()->AddComponent<engine::RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", viewport->gameObject());
    // Anchored and pivoted at the top edge, so the content grows downwards as rows are added and
    // the first row keeps its place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({0, 0, HistoryRowPadding / 2, HistoryRowPadding / 2});
    column->SetSpacing(14);
    // Widths are set by the column and heights are left to the rows, which is why MakeHistoryRow
    // gives a height and no width.
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    // The content's height follows its rows, which gives the scroll its range. Two rows need 8 +
    // 160 + 14 + 160 + 8 = 350.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    // Sits on the area and not on the content, because it is the area's bottom edge that moves
    // between the two heights. It is handed out as well, since BoardLift works with the same
    // inset.
    auto* inset = area->gameObject()->AddComponent<HistoryInset>();
    inset->Bind({.historyArea = area, .scrollRect = scroll, .playingBottom = HistoryBottom, .endingBottom = HistoryBottomAtEnding});
    insetOut = inset;
    auto* manager = content->gameObject()->AddComponent<GuessHistoryUIManager>();
    // The container is the scrolled content itself, so rows made with MakeHistoryRow become
    // children of the column. The tutorial's guide is given this container too.
    manager->Bind({.guessHistoryItemPrefab = &MakeHistoryRow, .historyListContainer = content->gameObject()});
    return manager;
}

KeyboardInputController* BuildGuessInput(engine::GameObject* safeArea) {
    // A child of the safe area and a sibling of the board, so it does not move or hide with the
    // bottom area. BoardShape is given it separately for that reason.
    RectTransform* root = Stretched("GuessInput", safeArea);
    Group(root);
    auto* controller = root->gameObject()->AddComponent<KeyboardInputController>();
    RectTransform* panel = RectTransform::Create("Panel", root->gameObject());
    // Spans the full width along the bottom edge. With the pivot at the bottom, a height of 0
    // means resting on that edge, which matches the defaultBottomPosY of 0 bound below.
    panel->SetAnchors({0, 0}, {1, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({0, GamePlayScreen::InputPanelHeight});
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Card);
    engine::InputField* field = engine::InputField::Build(panel->gameObject(), "Field", 56);
    field->SetHanziOnly(true);
    RectTransform* fieldRect = RectTransform::Of(field->gameObject());
    // Across the panel beside the confirm button, however wide the board's column is.
    fieldRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    fieldRect->SetOffsetMin({30, -72});
    // Leaves room for the button's margin of 30, its width of 250 and a gap of 30, 310 in all. On
    // a panel 1080 wide the field runs from 30 to 770 and the button from 800 to 1050.
    fieldRect->SetOffsetMax({-(30 + 250 + 30), 72});
    field->GetComponent<engine::Image>()->SetColor(palette::Paper);
    RectTransform* confirm = RectTransform::Create("ConfirmButton", panel->gameObject());
    confirm->SetAnchors({1, 0.5f}, {1, 0.5f});
    confirm->SetPivot({1, 0.5f});
    confirm->SetAnchoredPosition({-30, 0});
    confirm->SetSizeDelta({250, 144});
    engine::Button* confirmButton = SolidButton(confirm->gameObject(), "确定", Color::White());
    // The enabled and disabled sprites carry their own colours, so the image stays white; another
    // tint would colour both.
    confirmButton->GetComponent<engine::Image>()->SetColor(Color::White());
    controller->Bind({.customInputPanel = panel,
                      .inputField = field,
                      .confirmButton = confirmButton,
                      .confirmButtonEnabledSprite = SpriteFactory::RoundedBox(250, 144, 28, palette::Green),
                      .confirmButtonDisabledSprite = SpriteFactory::RoundedBox(250, 144, 28, palette::Line),
                      .confirmButtonTextColor = Color::White(),
                      .confirmButtonDisabledTextColor = palette::Ink,
                      .defaultBottomPosY = 0});
    return controller;
}

PlayingBottomUIManager* BuildPlayingBar(engine::GameObject* bottom, KeyboardInputController* input) {
    RectTransform* bar = Stretched("Playing", bottom);
    auto* manager = bar->gameObject()->AddComponent<PlayingBottomUIManager>();
    // Left empty here: the manager gets MakeInputBox and fills the row. Five boxes take 5 * 150 +
    // 4 * 24 = 846 of its 1000 units.
    RectTransform* boxes = FromTop("InputBoxes", bar->gameObject(), 60, {1000, 150});
    auto* layout = boxes->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    // Spans -480 to 160 around the centre, while the hint button spans 200 to 460, so they stay 40
    // apart. The remaining count above has the same width and offset and ends at 292, 8 above the
    // track.
    RectTransform* track = FromTop("Progress", bar->gameObject(), 300, {640, 40}, -160);
    // White, so that the track and the fill can share it and take their colours from their images.
    // The radius of 20 is half the height, which makes the ends round.
    static const auto trackSprite = SpriteFactory::RoundedBox(640, 40, 20, Color::White());
    auto* trackImage = track->gameObject()->AddComponent<engine::Image>();
    trackImage->SetSprite(trackSprite);
    trackImage->SetColor(palette::Line);
    RectTransform* fill = Stretched("Fill", track->gameObject());
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->SetSprite(trackSprite);
    fillImage->SetColor(palette::Accent);
    // The fill covers the whole track, and the Filled type lets the manager show just a part of it
    // without resizing it and distorting the round ends.
    fillImage->SetType(engine::Image::Type::Filled);
    manager->Bind({.inputCharBoxPrefab = &GamePlayScreen::MakeInputBox,
                   .inputBoxes = boxes->gameObject(),
                   .progressBarFill = fillImage,
                   .remainingText = AddText(FromTop("Remaining", bar->gameObject(), 236, {640, 56}, -160)->gameObject(), "剩余 8 次", 36,
                                            palette::Ink),
                   .hintButton = Button(bar->gameObject(), "HintButton", 248, {260, 144}, "提示", palette::Green, 330),
                   .keyboardInputController = input});
    return manager;
}

RevealBottomUIManager* BuildRevealBar(engine::GameObject* bottom) {
    RectTransform* bar = Stretched("Reveal", bottom);
    auto* manager = bar->gameObject()->AddComponent<RevealBottomUIManager>();
    // This text is not handed to the manager, so it stays as written. It says that eight chances
    // are used up, as the playing bar's first text says eight remain; both must follow if the
    // number of guesses changes.
    AddText(FromTop("Message", bar->gameObject(), 30, {1000, 80})->gameObject(), "八次机会用完了", 50, palette::Ink);
    // The reveal and the ad button fill the same rectangle, 140 to 290 from the top, so showing
    // both at once would hide one behind the other. The next button starts 40 below them and ends
    // at 480, inside the bar's 540.
    manager->Bind({.revealButton = Button(bar->gameObject(), "RevealButton", 140, {600, 150}, "查看答案", palette::Green),
                   .adButton = Button(bar->gameObject(), "AdButton", 140, {600, 150}, "看视频查看答案", palette::Green),
                   .nextButton = Button(bar->gameObject(), "NextButton", 330, {600, 150}, "下一关", palette::Slate)});
    return manager;
}

RatingButton* MakeRatingButton(engine::GameObject* row, const char* name, const char* text) {
    RectTransform* rt = RectTransform::Create(name, row);
    rt->SetSizeDelta({250, 144});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    engine::Button* click = AddButton(rt->gameObject());
    Label(rt->gameObject(), "Label", text, 48, palette::Ink);
    auto* button = rt->gameObject()->AddComponent<RatingButton>();
    // A radius of 72 is half the height, so the button has round ends. Both sprites are shared by
    // the three rating buttons and differ in fill, line colour and line width.
    static const auto empty = SpriteFactory::RoundedBox(250, 144, 72, palette::Card, palette::Line, 5);
    static const auto filled = SpriteFactory::RoundedBox(250, 144, 72, {0.99f, 0.85f, 0.75f, 1}, palette::Accent, 7);
    // Starts unrated; the button component holds both sprites to switch between them.
    image->SetSprite(empty);
    button->Bind({.emptySprite = empty, .filledSprite = filled, .button = click});
    return button;
}

EndingBottomUIManager* BuildEndingBar(engine::GameObject* bottom, RectTransform* pictures) {
    RectTransform* bar = RectTransform::Create("Ending", bottom);
    // Stretched over the bottom area and 120 beyond its top, so the bar is 540 + 120 = 660 high.
    bar->Stretch({0, 0}, {0, EndingRaise});
    auto* manager = bar->gameObject()->AddComponent<EndingBottomUIManager>();
    // Sets a size but no position: the pieces go to the manager together with heightScale, which
    // spreads their heights. Changing a height here would have to agree with that.
    auto centred = [&](const std::string& name, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, bar->gameObject());
        rt->SetSizeDelta(size);
        return rt;
    };
    // The win and the lose button have the same size and caption and differ only in colour; the
    // manager is told which is which.
    engine::Button* winButton = SolidButton(centred("WinButton", {600, 150})->gameObject(), "下一关", palette::Green);
    engine::Button* loseButton = SolidButton(centred("LoseButton", {600, 150})->gameObject(), "下一关", palette::Slate);
    RectTransform* ratingPrompt = centred("RatingPrompt", {900, 64});
    AddText(ratingPrompt->gameObject(), "这一关你觉得怎么样？", 44, palette::Ink);
    RectTransform* row = centred("Rating", {900, 144});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* group = row->gameObject()->AddComponent<RatingGroup>();
    // Three buttons of 250 with two gaps of 30 take 810 of the row's 900 units.
    group->Bind({.goodButton = MakeRatingButton(row->gameObject(), "Good", "好玩"),
                 .normalButton = MakeRatingButton(row->gameObject(), "Normal", "一般"),
                 .badButton = MakeRatingButton(row->gameObject(), "Bad", "不好")});
    manager->Bind({.winButton = winButton,
                   .loseButton = loseButton,
                   .ratingPromptTransform = ratingPrompt,
                   .ratingGroup = group,
                   .heightScale = EndingSpread});
    auto* share = bar->gameObject()->AddComponent<ShareResultUIManager>();
    // With a top of -30 and a height of 130, the links stand 30 above the bar's edge and reach 100
    // below it. Three buttons of 280 placed 300 apart leave gaps of 20.
    share->Bind({.shareButton = Button(bar->gameObject(), "ShareButton", -EndingLinksLift, {280, EndingLinksHeight}, "分享", palette::Slate, -300),
                 .pictures = pictures});
    // The template argument names the panel a button belongs to. GamePlayScene includes templates
    // for both StatisticsPanel and PunPanel in its panel layer.
    auto* statistics = bar->gameObject()->AddComponent<PanelButton<StatisticsPanel>>();
    statistics->Bind(Button(bar->gameObject(), "StatisticsButton", -EndingLinksLift, {280, EndingLinksHeight}, "统计", palette::Slate, 0));
    auto* pun = bar->gameObject()->AddComponent<PanelButton<PunPanel>>();
    pun->Bind(Button(bar->gameObject(), "PunButton", -EndingLinksLift, {280, EndingLinksHeight}, "谐音讲解", palette::Slate, 300));
    return manager;
}

}  // namespace

// Each box gets its face, the texts, the input component, a spoken label and a button. The button
// is returned so that the caller can attach its own click handling.
engine::Button* GamePlayScreen::MakeInputBox(engine::GameObject* row) {
    // Counted before the box joins the row, so the names start at InputBox0.
    RectTransform* rt = RectTransform::Create("InputBox" + std::to_string(row->ChildCount()), row);
    rt->SetSizeDelta({150, 150});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    static const auto sprite = SpriteFactory::RoundedBox(150, 150, 22, palette::Card, palette::Slate, 5);
    image->SetSprite(sprite);
    CharBoxWidgets::AddTexts(rt);  // what hints have uncovered
    rt->gameObject()->AddComponent<InputCharBox>();
    // Here the box is already in the row, so the count includes it: InputBox0 is announced as
    // character 1, as a listener would count.
    rt->gameObject()->AddComponent<engine::AccessibleLabel>()->SetLabel("第" + std::to_string(row->ChildCount()) + "个字");
    return AddButton(rt->gameObject());
}

GamePlayUIManager* GamePlayScreen::Build(engine::GameObject* safeArea) {
    RectTransform* board = Stretched("Board", safeArea);
    auto* screen = board->gameObject()->AddComponent<GamePlayUIManager>();
    GamePlayUIManager::Parts parts;
    // Comes before the ending bar, which is given this panel as the pictures for sharing.
    parts.levelPanel = BuildLevelPanel(board->gameObject());
    BuildHud(board->gameObject(), parts.levelInfo);
    HistoryInset* inset = nullptr;
    parts.guessHistoryUIManager = BuildHistory(board->gameObject(), inset);
    RectTransform* bottom = FromBottom("Bottom", board->gameObject(), BoardBottom, {1080, BottomHeight});
    Group(bottom);  // the tutorial hides and shows the whole bottom area
    // Built before the playing bar, whose manager needs the controller.
    KeyboardInputController* input = BuildGuessInput(safeArea);
    parts.playingBottomUIManager = BuildPlayingBar(bottom->gameObject(), input);
    parts.revealBottomUIManager = BuildRevealBar(bottom->gameObject());
    parts.endingBottomUIManager = BuildEndingBar(bottom->gameObject(), RectTransform::Of(parts.levelPanel->gameObject()));
    // The names must match those the three bar builders use. Each bar gets its own group beside
    // the one on the whole bottom area, so the screen can switch between bars while the tutorial
    // hides them all together.
    parts.playingCanvasGroup = Group(RectTransform::Of(bottom->gameObject()->FindChild("Playing")));
    parts.revealCanvasGroup = Group(RectTransform::Of(bottom->gameObject()->FindChild("Reveal")));
    parts.endingCanvasGroup = Group(RectTransform::Of(bottom->gameObject()->FindChild("Ending")));
    RectTransform* effects = Stretched("WinEffects", safeArea);
    RectTransform* hud = RectTransform::Of(board->gameObject()->FindChild("HUD"));
    RectTransform* guessInput = RectTransform::Of(input->gameObject());
    // Takes the regions made above, so it comes after them. The children it needs are looked up by
    // name, since BuildHud and BuildHistory do not hand them out.
    auto* shape = board->gameObject()->AddComponent<BoardShape>();
    shape->Bind({.hud = hud,
                 .settingsButton = RectTransform::Of(hud->gameObject()->FindChild("SettingsButton")),
                 .helpButton = RectTransform::Of(hud->gameObject()->FindChild("HelpButton")),
                 .levelPanel = RectTransform::Of(parts.levelPanel->gameObject()),
                 .history = RectTransform::Of(board->gameObject()->FindChild("History")),
                 .bottom = bottom,
                 .guessInput = guessInput,
                 .winEffects = effects});
    input->BoundParts().inputField->SetKeyboardColumn(guessInput);  // the keyboard opens under the board's column
    auto* lift = board->gameObject()->AddComponent<BoardLift>();
    // The room for one row is 160 + 16 = 176, a box's height and the list's padding. The shape and
    // the inset are passed in, so both must exist by now.
    lift->Bind({.inputPanelHeight = InputPanelHeight,
                .rowRoom = BoxSize.y + HistoryRowPadding,
                .bottomArea = bottom,
                .inputBoxes = RectTransform::Of(parts.playingBottomUIManager->BoundParts().inputBoxes),
                .historyRows = parts.guessHistoryUIManager->HistoryListContainer(),
                .historyInset = inset,
                .shape = shape});
    // Uses the field the controller was bound with in BuildGuessInput, and comes after Bind so
    // that the lift already has its parts.
    lift->Follow(input->BoundParts().inputField);

    // Two small emitters, 600 below the top and 300 to either side of the centre. Their names are
    // the automation's, and they are kept in the order left, right.
    for (const auto& [name, x] : {std::pair{"Left", -300.f}, std::pair{"Right", 300.f}}) {
        RectTransform* at = FromTop(name, effects->gameObject(), 600, {10, 10}, x);
        parts.winEffects.push_back(at->gameObject()->AddComponent<engine::ParticleSystem>());
    }
    // Bound last, once the groups and the win effects are in the parts. GamePlayScene reads them
    // back through BoundParts right after this returns.
    screen->Bind(parts);
    return screen;
}

}  // namespace game
