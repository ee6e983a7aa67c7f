#include "game/Scenes/GuidePanelTemplate.h"

#include <string>

#include "game/Scenes/GamePlayScreen.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/SafeArea.h"
#include "game/UI/Components/TargetFollower.h"
#include "game/UI/GamePlay/BoardColumnAnchor.h"
#include "game/UI/Panels/GuidePanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using engine::Vector2;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

// The playing bar's places, measured from the bottom of the safe area (its bottom area stands
// GamePlayScreen::BoardBottom above it, GamePlayScreen::BottomHeight tall).
constexpr float BottomTop = GamePlayScreen::BoardBottom + GamePlayScreen::BottomHeight;
constexpr float BoxesTop = 60, BoxSide = 150, ProgressTop = 300;
constexpr int BoxCount = 4;  // level 0's answer
constexpr float InputPanelHeight = GamePlayScreen::InputPanelHeight;
constexpr float ConfirmCentreX = 540 - 30 - 125;  // where the guess input's confirm button stands
constexpr Vector2 HandSize{90, 150};
constexpr float HandClearance = 12;  // the hand's tip stops this short of what it points at
constexpr float BubbleWidth = 880, BubbleHeight = 250, TailHeight = 46;
// The tail's tip stands this far above the bubble's pivot: the pivot goes 38 units above a history
// box's centre, so the tip ends just above the box (160 tall) and the bubble never hides its reading.
constexpr float TailLift = 60;

// Places a rectangle relative to the middle of its parent's bottom edge. The pivot decides which
// point of it lands on the position: {0.5, 1} places the top edge, {0.5, 0} the bottom edge.
RectTransform* FromBottomAt(const std::string& name, engine::GameObject* parent, Vector2 position, Vector2 size, Vector2 pivot) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

void BuildInputBoxes(GuidePanel::Parts& parts, engine::GameObject* area) {
    RectTransform* row = FromBottomAt("InputBoxes", area, {0, BottomTop - BoxesTop}, {1000, BoxSide}, {0.5f, 1});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < BoxCount; ++i) parts.inputBoxes.push_back(GamePlayScreen::MakeInputBox(row->gameObject()));
}

void BuildProgress(GuidePanel::Parts& parts, engine::GameObject* area) {
    RectTransform* track = FromBottomAt("Progress", area, {-160, BottomTop - ProgressTop}, {640, 40}, {0.5f, 1});
    static const auto trackSprite = SpriteFactory::RoundedBox(640, 40, 20, engine::Color::White());
    auto* trackImage = track->gameObject()->AddComponent<engine::Image>();
    trackImage->SetSprite(trackSprite);
    trackImage->SetColor(palette::Line);
    RectTransform* fill = RectTransform::Create("Fill", track->gameObject());
    fill->Stretch();
    parts.progressFill = fill->gameObject()->AddComponent<engine::Image>();
    parts.progressFill->SetSprite(trackSprite);
    parts.progressFill->SetColor(palette::Accent);
    parts.progressFill->SetType(engine::Image::Type::Filled);
    parts.progressFill->SetFillAmount(0);
    parts.progressTransform = track;
}

void BuildInputGroup(GuidePanel::Parts& parts, engine::GameObject* area) {
    RectTransform* group = FromBottomAt("InputGroup", area, {0, 0}, {1080, InputPanelHeight}, {0.5f, 0});
    group->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Card);
    parts.inputGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
    RectTransform* field = RectTransform::Create("Field", group->gameObject());
    field->SetAnchors({0, 0.5f}, {0, 0.5f});
    field->SetPivot({0, 0.5f});
    field->SetAnchoredPosition({30, 0});
    field->SetSizeDelta({740, 144});
    field->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Paper);
    parts.inputField = Label(field->gameObject(), "Text", "", 56, palette::Ink);
    RectTransform* confirm = FromBottomAt("ConfirmButton", group->gameObject(), {ConfirmCentreX, InputPanelHeight / 2}, {250, 144}, {0.5f, 0.5f});
    parts.confirmButton = SolidButton(confirm->gameObject(), "确定", palette::Green);
}

// A downward arrow: a rounded stem and a triangular head whose tip is the rectangle's pivot.
void BuildHand(GuidePanel::Parts& parts, engine::GameObject* area) {
    RectTransform* hand = FromBottomAt("Hand", area, {}, HandSize, {0.5f, 0});
    const float head = HandSize.x * 0.8f;
    RectTransform* stem = FromTop("Stem", hand->gameObject(), 0, {HandSize.x * 0.42f, HandSize.y - head + 10});
    auto* stemImage = stem->gameObject()->AddComponent<engine::Image>();
    stemImage->SetSprite(SpriteFactory::RoundedBox(38, 90, 18, palette::Accent));
    stemImage->SetRaycastTarget(false);
    RectTransform* tip = FromBottom("Head", hand->gameObject(), 0, {HandSize.x, head});
    auto* tipImage = tip->gameObject()->AddComponent<engine::Image>();
    tipImage->SetSprite(SpriteFactory::DownTriangle(static_cast<int>(HandSize.x), static_cast<int>(head), palette::Accent));
    tipImage->SetRaycastTarget(false);
    parts.hand = hand;
    const float boxTop = BottomTop - BoxesTop;
    parts.handPositionOnInputBox = {-(BoxSide + 24) / 2, boxTop + HandClearance};
    parts.handPositionOnConfirmButton = {ConfirmCentreX, InputPanelHeight / 2 + 72 + HandClearance};
}

// The bubble: an empty rectangle whose bottom centre is its pivot; the card stands on the tail.
void BuildBubble(GuidePanel::Parts& parts, engine::GameObject* area) {
    RectTransform* bubble = RectTransform::Create("Bubble", area);
    bubble->SetPivot({0.5f, 0});
    bubble->SetSizeDelta({BubbleWidth, BubbleHeight + TailHeight + TailLift});
    RectTransform* card = RectTransform::Create("Card", bubble->gameObject());
    card->SetAnchors({0.5f, 0}, {0.5f, 0});
    card->SetPivot({0.5f, 0});
    card->SetAnchoredPosition({0, TailLift + TailHeight});
    card->SetSizeDelta({BubbleWidth, BubbleHeight});
    auto* cardImage = card->gameObject()->AddComponent<engine::Image>();
    cardImage->SetSprite(SpriteFactory::RoundedBox(static_cast<int>(BubbleWidth), static_cast<int>(BubbleHeight), 32, palette::Ink, palette::Accent, 5));
    cardImage->SetRaycastTarget(false);
    RectTransform* text = RectTransform::Create("Text", card->gameObject());
    text->Stretch({30, 24}, {-30, -24});
    parts.msgText = AddText(text->gameObject(), "", 42, engine::Color::White());
    parts.msgText->SetWrap(true);
    parts.msgText->SetRichText(true);
    RectTransform* tail = FromBottom("Tail", bubble->gameObject(), TailLift, {64, TailHeight + 2});
    auto* tailImage = tail->gameObject()->AddComponent<engine::Image>();
    // In the accent colour, so the tail shows over the dark boxes of the rows above as well.
    tailImage->SetSprite(SpriteFactory::DownTriangle(64, static_cast<int>(TailHeight) + 2, palette::Accent));
    tailImage->SetRaycastTarget(false);
    // Below the box instead when there is no room above it (the top row of a landscape board).
    RectTransform* tailBelow = FromBottom("TailBelow", bubble->gameObject(), 0, {64, TailHeight + 2});
    auto* tailBelowImage = tailBelow->gameObject()->AddComponent<engine::Image>();
    tailBelowImage->SetSprite(SpriteFactory::UpTriangle(64, static_cast<int>(TailHeight) + 2, palette::Accent));
    tailBelowImage->SetRaycastTarget(false);
    tailBelow->gameObject()->SetActive(false);
    parts.msgBubble = bubble;
    parts.bubbleTail = tail;
    parts.bubbleTailBelow = tailBelow;
    parts.bubbleFollower = bubble->gameObject()->AddComponent<TargetFollower>();
    bubble->gameObject()->SetActive(false);
}

}  // namespace

GuidePanel* GuidePanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* root = RectTransform::Create("GuidePanel", parent);
    root->Stretch();
    auto* panel = root->gameObject()->AddComponent<GuidePanel>();
    GuidePanel::Parts parts;
    RectTransform* background = RectTransform::Create("Background", root->gameObject());
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());  // catches every tap
    parts.backgroundClickTarget = background->gameObject()->AddComponent<engine::Button>();
    background->gameObject()->AddComponent<engine::AccessibleLabel>()->SetLabel("继续");
    RectTransform* area = RectTransform::Create("SafeArea", root->gameObject());
    area->Stretch();
    area->gameObject()->AddComponent<SafeArea>();
    BuildInputBoxes(parts, area->gameObject());
    BuildProgress(parts, area->gameObject());
    BuildInputGroup(parts, area->gameObject());
    BuildHand(parts, area->gameObject());
    // Over the board's column, as the copied bars are on a landscape screen.
    for (const char* name : {"InputBoxes", "Progress", "InputGroup", "Hand"}) area->gameObject()->FindChild(name)->AddComponent<BoardColumnAnchor>();
    BuildBubble(parts, area->gameObject());
    panel->Bind(parts);
    root->gameObject()->SetActive(false);
    return panel;
}

}  // namespace game
