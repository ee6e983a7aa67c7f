/*
 * Runs the typed guess from text field to level play. Edits pass through OnInputValueChanged,
 * which filters and cuts the text and sets the confirm button; the button and the keyboard's done
 * key both end in SubmitInput, which checks the guess, hands it to the current level play, then
 * clears and closes the panel. Bind must come first, as the other methods use the parts it stores;
 * ResetInputField then sets the length each guess is measured against.
 */
#include "game/UI/Components/KeyboardInputController.h"

#include <fmt/format.h>

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Utils/GuessRules.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace game {

void KeyboardInputController::Bind(const Parts& parts) {
    parts_ = parts;
    parentCanvas_ = engine::Canvas::Above(parts_.customInputPanel->gameObject());
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    // SetConfirmButtonState uses this image unchecked, so the confirm button's object must carry
    // one; the text below may be absent.
    confirmButtonImage_ = parts_.confirmButton->GetComponent<engine::Image>();
    confirmButtonText_ = parts_.confirmButton->gameObject()->GetComponentInChildren<engine::Text>();
    parts_.inputField->KeepFocusWithin(parts_.customInputPanel->gameObject());  // tapping confirm does not end editing first
    Listen(parts_.confirmButton->OnClick, [this] { OnConfirmClicked(); });
    Listen(parts_.inputField->OnValueChanged, [this](const std::string& text) { OnInputValueChanged(text); });
    Listen(parts_.inputField->OnEndEdit,
           [this](const std::string& text, engine::InputField::EndEditReason reason) { OnInputEndEdit(text, reason); });
    // Our on-screen keyboard reports its height on every platform, as a phone's does.
    Listen(parts_.inputField->OnKeyboardHeightChanged, [this](int height) { OnKeyboardHeightChanged(height); });
    // Needs the canvas group found above, so it cannot move ahead of that lookup.
    SetActiveState(false);
}

// Hides by transparency and leaves the object active; interaction and raycasts go off too, or the
// invisible panel would still catch taps.
void KeyboardInputController::SetActiveState(bool isActive) {
    canvasGroup_->SetAlpha(isActive ? 1.f : 0.f);
    canvasGroup_->SetInteractable(isActive);
    canvasGroup_->SetBlocksRaycasts(isActive);
}

bool KeyboardInputController::IsShown() const { return canvasGroup_ && canvasGroup_->Alpha() > 0; }

// The new count is stored before the text is cleared, because a text change is measured against
// it. The known start is dropped as well, so SetKnownStart has to be called after this.
void KeyboardInputController::ResetInputField(int count) {
    targetCharCount_ = count;
    knownStart_.clear();
    parts_.inputField->SetText("");
    parts_.inputField->SetPlaceholder(fmt::format("输入 {0} 字词语", count));
    SetConfirmButtonState(false);
}

void KeyboardInputController::OpenInput() {
    // Only an empty field gets the known start; a draft left from an earlier opening is kept.
    if (parts_.inputField->GetText().empty() && !knownStart_.empty()) parts_.inputField->SetText(engine::Utf16ToUtf8(knownStart_));
    SetActiveState(true);
    parts_.inputField->ActivateInputField();
}

void KeyboardInputController::CloseInput() {
    SetActiveState(false);
    parts_.inputField->DeactivateInputField();
}

std::u16string KeyboardInputController::FilterInput(const std::u16string& input) {
    std::u16string kept;
    // Works on UTF-16 units: a character stored as a surrogate pair loses both halves, since
    // neither lies in the accepted range.
    for (char16_t unit : input)
        if (GuessRules::IsChineseChar(unit)) kept.push_back(unit);
    return kept;
}

void KeyboardInputController::SetConfirmButtonState(bool isEnabled) {
    confirmButtonImage_->SetSprite(isEnabled ? parts_.confirmButtonEnabledSprite : parts_.confirmButtonDisabledSprite);
    if (confirmButtonText_) confirmButtonText_->SetColor(isEnabled ? parts_.confirmButtonTextColor : parts_.confirmButtonDisabledTextColor);
}

// What is not a Chinese character, and what goes beyond the answer's length, is taken out of the
// field again (which raises this once more, with the kept text) and the player is told why.
void KeyboardInputController::OnInputValueChanged(const std::string& newValue) {
    const std::u16string typed = engine::Utf8ToUtf16(newValue);
    std::u16string kept = FilterInput(typed);
    std::string why;
    if (kept.size() != typed.size()) why = GuessRules::NotChineseMessage;
    // Checked after the filter, so only kept characters count, and its message replaces the
    // earlier one when both apply. With a target of 4, five Chinese characters and a letter become
    // the first four, and the toast names the limit.
    if (targetCharCount_ >= 0 && kept.size() > static_cast<std::size_t>(targetCharCount_)) {
        kept.resize(static_cast<std::size_t>(targetCharCount_));
        why = fmt::format("最多输入 {0} 个字", targetCharCount_);
    }
    if (!why.empty()) {
        ShowRefusal(why);
        parts_.inputField->SetText(engine::Utf16ToUtf8(kept));
        // The confirm button is left to the repeated call, which finds nothing to remove and so
        // reaches the line below.
        return;
    }
    SetConfirmButtonState(static_cast<int>(kept.size()) == targetCharCount_);
}

std::string KeyboardInputController::Refusal(const std::u16string& guess) const {
    const GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    // The level play judges the guess when there is one; otherwise the general rules are applied
    // with this panel's own character count.
    const auto refusal = play ? play->GuessRefusal(guess) : GuessRules::Refusal(guess, static_cast<std::size_t>(targetCharCount_), false);
    return refusal.value_or("");
}

void KeyboardInputController::ShowRefusal(const std::string& message) const {
    if (message.empty()) return;
    engine::Toast::ShowOver(parts_.customInputPanel, message, ToastSeconds, ToastPosition.y);  // over the input's column
}

// Returns false with the field and panel untouched when the length differs or the guess is
// refused, so callers can still explain why. On true the field is empty and the panel closed.
bool KeyboardInputController::SubmitInput(const std::string& input) {
    const std::u16string guess = FilterInput(engine::Utf8ToUtf16(input));
    if (static_cast<int>(guess.size()) != targetCharCount_ || !Refusal(guess).empty()) return false;
    // The level play's listeners show what follows.
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->SubmitGuess(guess);
    else engine::Log::Warning("No level play to take the guess.");
    parts_.inputField->SetText("");
    SetConfirmButtonState(false);
    CloseInput();
    return true;
}

// A refused guess stays in the field; the toast says why.
void KeyboardInputController::OnConfirmClicked() {
    // Takes the text before submitting, since a successful submit empties the field.
    const std::string text = parts_.inputField->GetText();
    if (!SubmitInput(text)) ShowRefusal(Refusal(FilterInput(engine::Utf8ToUtf16(text))));
}

void KeyboardInputController::OnInputEndEdit(const std::string& input, engine::InputField::EndEditReason reason) {
    if (reason == engine::InputField::EndEditReason::KeyboardDone) {
        // A successful submit has already closed the panel.
        if (SubmitInput(input)) return;
        ShowRefusal(Refusal(FilterInput(engine::Utf8ToUtf16(input))));
    }
    // Reached after a refused guess and for the other end reasons, which submit nothing. The text
    // stays in the field, so the next OpenInput shows it again.
    CloseInput();
}

void KeyboardInputController::OnKeyboardHeightChanged(int keyboardHeight) {
    const engine::Vector2 at = parts_.customInputPanel->AnchoredPosition();
    // Dividing by the scale factor turns the keyboard's height into canvas units: height 600 at
    // scale 2 with a resting position of 40 gives 340. A height of zero or less puts the panel
    // back at rest.
    const float y = keyboardHeight <= 0 || !parentCanvas_
                        ? parts_.defaultBottomPosY
                        : static_cast<float>(keyboardHeight) / parentCanvas_->ScaleFactor() + parts_.defaultBottomPosY;
    parts_.customInputPanel->SetAnchoredPosition({at.x, y});
}

}  // namespace game
