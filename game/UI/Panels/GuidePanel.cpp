#include "game/UI/Panels/GuidePanel.h"

#include <algorithm>

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/UI/Components/TargetFollower.h"
#include "game/UI/Components/VerdictPalette.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float BubbleMargin = 24;  // the bubble's card keeps this far from the screen's edges
constexpr float TailOverlap = 2;    // the tail reaches this far into the card, leaving no seam

// True for 3, 6, 9 and 12, but also for 0, the value before Setup and after OnExit; SetStep
// therefore checks for at least 1 as well.
bool IsGuessStep(std::int32_t step) { return step % 3 == 0; }

// Which guess a step belongs to: 0 for steps 1 to 3, 1 for 4 to 6, ...
std::size_t GuessOf(std::int32_t step) { return static_cast<std::size_t>((step - 1) / 3); }

}  // namespace

std::string GuidePanel::ColorBlindReadingMessage() {
    return "读音显示为" + VerdictPalette::Markup(VerdictPalette::ColorBlind().at(GuessResult::Exist), "琥珀色") +
           "、下方带点线，说明这个读音正确，但位置不正确，对应的字也不是这个。";
}

std::string GuidePanel::ColorBlindCharacterMessage() {
    return "字显示为" + VerdictPalette::Markup(VerdictPalette::ColorBlind().at(GuessResult::Exist), "琥珀色") +
           "、下方带点线，说明这个字在答案中出现，但位置不正确。";
}

std::string GuidePanel::ColorBlindCorrectMessage() {
    return "字或读音显示为" + VerdictPalette::Markup(VerdictPalette::ColorBlind().at(GuessResult::Correct), "蓝色") +
           "、下方带实线，说明在答案中出现，且位置也正确。";
}

void GuidePanel::OnEnter() {
    BasePanel::OnEnter();
    subscriptions_.push_back(parts_.backgroundClickTarget->OnClick.Subscribe([this] { OnClickBackground(); }));
    subscriptions_.push_back(parts_.confirmButton->OnClick.Subscribe([this] { OnClickConfirm(); }));
    for (engine::Button* box : parts_.inputBoxes) subscriptions_.push_back(box->OnClick.Subscribe([this] { OnClickInputBox(); }));
}

// Going back to step 0 makes UpdateUI do nothing until Setup starts the tutorial again.
void GuidePanel::OnExit() {
    subscriptions_.clear();
    currentStep_ = 0;
    BasePanel::OnExit();
}

void GuidePanel::Setup(engine::GameObject* historyContent) {
    historyContentTransform_ = historyContent;
    SetStep(1);
}

void GuidePanel::SetStep(std::int32_t newStep) {
    currentStep_ = newStep;
    if (newStep > LastStep) {
        Complete(true);
        return;
    }
    // A sample guess is shown as a real row but costs no attempt.
    if (newStep >= 1 && IsGuessStep(newStep))
        if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager())
            play->ShowSampleGuess(guideWords[GuessOf(newStep)]);
    UpdateUI();
}

void GuidePanel::OnClickBackground() {
    if (IsGuessStep(currentStep_)) NextStep();
}

void GuidePanel::OnClickConfirm() {
    if (currentStep_ % 3 == 2) NextStep();
}

// On a guess step, tapping the box already does what the next step would ask for, so that step is
// skipped: from 3 the tutorial goes to 5, where the second word is shown. No guess is lost, as the
// step passed over is a pointing one.
void GuidePanel::OnClickInputBox() {
    if (currentStep_ % 3 == 1) NextStep();
    else if (IsGuessStep(currentStep_)) NextTwoSteps();
}

void GuidePanel::UpdateUI() {
    if (currentStep_ < 1 || currentStep_ > LastStep) return;
    if (currentStep_ % 3 == 1) return PointAtInputBox();
    if (currentStep_ % 3 == 2) return PointAtConfirmButton(guideWords[GuessOf(currentStep_)]);
    HideHand();
    HideInputGroup();
    parts_.progressFill->SetFillAmount(0);  // the samples cost nothing: all attempts are still there
    const bool colorBlind = SettingsManager::Instance()->IsColorBlindMode();
    switch (currentStep_) {
    case 3: return ShowMessageAboveBox(colorBlind ? ColorBlindReadingMessage() : ReadingMessage, 0, 2);
    case 6: return ShowMessageAboveBox(colorBlind ? ColorBlindCharacterMessage() : CharacterMessage, 1, 2);
    case 9: return ShowMessageAboveBox(colorBlind ? ColorBlindCorrectMessage() : CorrectMessage, 2, 0);
    default: return ShowMessage(AttemptsMessage, parts_.progressTransform, {0, 0});
    }
}

void GuidePanel::PointAtInputBox() {
    parts_.hand->gameObject()->SetActive(true);
    parts_.hand->SetAnchoredPosition(parts_.handPositionOnInputBox);
    HideInputGroup();
    HideMessage();
}

void GuidePanel::PointAtConfirmButton(const char16_t* word) {
    parts_.hand->gameObject()->SetActive(true);
    parts_.hand->SetAnchoredPosition(parts_.handPositionOnConfirmButton);
    SetInputFieldText(word);
    ShowInputGroup();
    HideMessage();
}

void GuidePanel::HideHand() { parts_.hand->gameObject()->SetActive(false); }

void GuidePanel::PositionOnTarget(engine::RectTransform* movingRect, const engine::RectTransform& targetRect, engine::Vector2 offset) {
    if (!movingRect) return;
    engine::GameObject* parentObject = movingRect->gameObject()->Parent();
    const engine::RectTransform* parent = parentObject ? engine::RectTransform::Of(parentObject) : nullptr;
    if (!parent) return;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(targetRect.WorldPosition());
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local)) return;
    movingRect->SetAnchoredPosition(local + offset);
}

void GuidePanel::ShowMessage(const std::string& message, engine::RectTransform* target, engine::Vector2 offset) {
    parts_.msgBubble->gameObject()->SetActive(true);
    parts_.msgText->SetText(message);
    // Placed now, and again in the layout of any frame in which the target has moved (a resize).
    parts_.bubbleFollower->Follow(target, [this, offset](const engine::RectTransform& at) {
        PositionOnTarget(parts_.msgBubble, at, offset);
        KeepBubbleOnScreen(offset.y);
    });
}

// Box `box` of history row `row`; a row the level play did not add leaves the bubble where it was.
void GuidePanel::ShowMessageAboveBox(const std::string& message, std::size_t row, std::size_t box) {
    engine::RectTransform* target = nullptr;
    if (historyContentTransform_ && row < historyContentTransform_->ChildCount()) {
        engine::GameObject* rowObject = historyContentTransform_->Child(row);
        if (box < rowObject->ChildCount()) target = engine::RectTransform::Of(rowObject->Child(box));
    }
    ShowMessage(message, target, BoxMessageOffset);
}

void GuidePanel::HideMessage() { parts_.msgBubble->gameObject()->SetActive(false); }

// The bubble's pivot stays on the target; its card slides sideways as far as needed to stay inside
// the panel, so a box near the edge of a narrow screen keeps its whole text. Where the card would rise
// beyond the panel's top (the board's top row on a landscape screen), card and tail stand mirrored
// below the target instead, when there is room there.
void GuidePanel::KeepBubbleOnScreen(float targetOffsetY) {
    if (parts_.msgBubble->gameObject()->ChildCount() == 0 || !parts_.bubbleTail || !parts_.bubbleTailBelow) return;
    engine::RectTransform* card = engine::RectTransform::Of(parts_.msgBubble->gameObject()->Child(0));
    const engine::RectTransform* parent = engine::RectTransform::Of(parts_.msgBubble->gameObject()->Parent());
    if (!card || !parent) return;
    const engine::Vector2 pivot = parts_.msgBubble->AnchoredPosition();
    const float limit = parent->Size().x / 2 - BubbleMargin - card->Size().x / 2;
    const float shown = limit > 0 ? std::clamp(pivot.x, -limit, limit) : 0;
    // Heights from the pivot: the card above stands on the tail; mirrored about the target's point.
    const float aboveY = parts_.bubbleTail->AnchoredPosition().y + parts_.bubbleTail->Size().y - TailOverlap;
    const float mirror = -2 * targetOffsetY;
    const float belowY = mirror - aboveY - card->Size().y;
    const float halfHeight = parent->Size().y / 2 - BubbleMargin;
    const bool below = pivot.y + aboveY + card->Size().y > halfHeight && pivot.y + belowY >= -halfHeight;
    card->SetAnchoredPosition({shown - pivot.x, below ? belowY : aboveY});
    parts_.bubbleTail->gameObject()->SetActive(!below);
    parts_.bubbleTailBelow->gameObject()->SetActive(below);
    const float tailY = parts_.bubbleTail->AnchoredPosition().y;
    parts_.bubbleTailBelow->SetAnchoredPosition({0, mirror - tailY - parts_.bubbleTailBelow->Size().y});
}

void GuidePanel::SetInputFieldText(const char16_t* text) { parts_.inputField->SetText(engine::Utf16ToUtf8(text)); }

void GuidePanel::ShowInputGroup() {
    parts_.inputGroup->SetAlpha(1);
    parts_.inputGroup->SetInteractable(true);
    parts_.inputGroup->SetBlocksRaycasts(true);
}

void GuidePanel::HideInputGroup() {
    parts_.inputGroup->SetAlpha(0);
    parts_.inputGroup->SetInteractable(false);
    parts_.inputGroup->SetBlocksRaycasts(false);
}

}  // namespace game
