#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/ui/PinyinKeyboard.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

InputField* InputField::Build(GameObject* parent, std::string name, float fontSize) {
    RectTransform* rt = RectTransform::Create(std::move(name), parent);
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<RectMask>();   // long text is cut at the field's edges
    auto* field = rt->gameObject()->AddComponent<InputField>();
    for (const char* childName : {"Placeholder", "Text"}) {
        RectTransform* child = RectTransform::Create(childName, rt->gameObject());
        child->Stretch({24, 0}, {-24, 0});
        Text* text = child->gameObject()->AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetWrap(false);
        text->SetRichText(false);
        text->SetRaycastTarget(false);
        text->SetColor(childName == std::string_view("Text") ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0.55f, 0.55f, 0.55f, 1});
        if (childName == std::string_view("Text")) field->SetTextComponent(text);
        else field->SetPlaceholderComponent(text);
    }
    field->Refresh();
    return field;
}

void InputField::SetTextComponent(Text* text) { textComponent_ = text; }

void InputField::SetPlaceholderComponent(Text* text) { placeholderComponent_ = text; }

PinyinComposer& InputField::Pinyin() const {
    if (!composer_) composer_ = std::make_unique<PinyinComposer>(PinyinCandidates::Shared());
    return *composer_;
}

void InputField::ArrangeLayout() {
    if (keyboard_) SetKeyboardHeight(keyboard_->HeightPixels());   // follows the screen's size
}

void InputField::OnDisable() {
    Deselect(EndEditReason::ProgramDeselect);
    UiBehaviour::OnDisable();
}

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    OnValueChanged.Invoke(text_);
}

void InputField::SetPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    Refresh();
}

std::string InputField::Composition() const {
    return imeComposition_.empty() ? Pinyin().Display() : imeComposition_;
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled()) return;
    UiSystem::Current().SetSelected(this);
    focused_ = true;
    if (onScreenKeyboard_) {
        keyboard_ = PinyinKeyboard::Open(this);
        SetKeyboardHeight(keyboard_->HeightPixels());
    }
    Refresh();
}

void InputField::DeactivateInputField() { Deselect(EndEditReason::ProgramDeselect); }

void InputField::Deselect(EndEditReason reason) {
    if (!focused_) return;
    focused_ = false;
    Pinyin().Clear();
    imeComposition_.clear();
    if (auto* ui = UiSystem::TryCurrent(); ui && ui->Selected() == this) ui->SetSelected(nullptr);
    if (keyboard_) keyboard_->Close(this);
    keyboard_ = nullptr;
    SetKeyboardHeight(0);
    Refresh();
    OnEndEdit.Invoke(text_, reason);
}

bool InputField::KeepsFocusOn(const GameObject* target) const {
    return target->IsChildOf(gameObject()) || (keyboard_ && target->IsChildOf(keyboard_->gameObject()));
}

void InputField::TogglePinyinMode() {
    pinyinMode_ = !pinyinMode_;
    Pinyin().Clear();
    Refresh();
}

void InputField::ReceiveText(std::string_view utf8) {
    if (!focused_) return;
    if (!imeComposition_.empty()) imeCommitFrame_ = Time::FrameCount();
    imeComposition_.clear();
    for (char32_t code : Utf8ToUtf32(utf8)) TypeCharacter(code);
    Refresh();
}

// Letters (and tone digits while composing) go to the pinyin syllable in pinyin mode; space picks
// the first candidate, '-' and '=' turn the candidate pages.
void InputField::TypeCharacter(char32_t code) {
    const bool composing = pinyinMode_ && Pinyin().IsComposing();
    if (composing && code == ' ') {
        if (Pinyin().CandidateCount() > 0) PickCandidate(0);
        return;
    }
    if (composing && (code == '-' || code == '=')) {
        if (code == '-') Pinyin().PreviousPage();
        else Pinyin().NextPage();
        return;
    }
    if (pinyinMode_ && code < 0x80 && Pinyin().AddKey(static_cast<char>(code))) return;
    Insert(Utf32ToUtf8(std::u32string(1, code)));
}

void InputField::ReceiveComposition(std::string_view composition) {
    if (!focused_) return;
    imeComposition_ = composition;
    Refresh();
}

// The Enter that made the input method commit may reach us after its text, in the same or the next
// frame: it only confirmed the composition.
bool InputField::ConfirmsComposition(Key key) const {
    if (!imeComposition_.empty()) return true;   // the input method handles its own keys
    return key == Key::Enter && imeCommitFrame_ && Time::FrameCount() - *imeCommitFrame_ <= 1;
}

void InputField::ReceiveKey(Key key) {
    if (!focused_ || ConfirmsComposition(key)) return;
    const bool composing = Pinyin().IsComposing();
    switch (key) {
    case Key::Backspace:
        if (!Pinyin().Backspace()) DeleteLast();
        break;
    case Key::Enter:
        if (!composing) return Deselect(EndEditReason::KeyboardDone);
        Insert(Pinyin().Display());
        Pinyin().Clear();
        break;
    case Key::Escape:
        if (!composing) return Deselect(EndEditReason::KeyboardCancel);
        Pinyin().Clear();
        break;
    case Key::Tab: return Deselect(EndEditReason::KeyboardNext);
    case Key::Space: return ReceiveText(" ");
    case Key::PageUp: Pinyin().PreviousPage(); break;
    case Key::PageDown: Pinyin().NextPage(); break;
    }
    Refresh();
}

void InputField::PickCandidate(std::size_t indexOnPage) {
    if (auto picked = Pinyin().Pick(indexOnPage)) Insert(*picked);
    Refresh();
}

void InputField::Insert(std::string_view utf8) {
    if (utf8.empty()) return;
    text_ += utf8;
    OnValueChanged.Invoke(text_);
}

void InputField::DeleteLast() {
    std::u32string codes = Utf8ToUtf32(text_);
    if (codes.empty()) return;
    codes.pop_back();
    text_ = Utf32ToUtf8(codes);
    OnValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    const std::string composition = focused_ ? Composition() : std::string();
    if (textComponent_) textComponent_->SetText(text_ + composition);
    if (placeholderComponent_) {
        placeholderComponent_->SetText(placeholder_);
        placeholderComponent_->gameObject()->SetActive(text_.empty() && composition.empty());
    }
    if (keyboard_) keyboard_->Refresh();
}

void InputField::SetKeyboardHeight(int pixels) {
    if (pixels == keyboardHeight_) return;
    keyboardHeight_ = pixels;
    OnKeyboardHeightChanged.Invoke(pixels);
}

}  // namespace engine
