#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinLearning.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/ui/PinyinKeyboard.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr float TextInset = 24;
constexpr Color CaretColor{0.16f, 0.45f, 0.85f, 1};
constexpr float CaretWidth = 5;
constexpr float UnderlineHeight = 4;
constexpr float FocusBarHeight = 8;

// Anchors and pivot at the bottom-left make a mark's anchored position the offset from the
// parent's corner to its own, which PlaceCaret counts on. Marks ignore raycasts, so they do not
// take the field's taps, and they start hidden.
RectTransform* AddMark(GameObject* parent, const char* name, Color color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    rt->gameObject()->SetActive(false);
    return rt;
}
}  // namespace

InputField* InputField::Build(GameObject* parent, std::string name, float fontSize) {
    RectTransform* rt = RectTransform::Create(std::move(name), parent);
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<RectMask>();  // long text is cut at the field's edges
    auto* field = rt->gameObject()->AddComponent<InputField>();
    for (const char* childName : {"Placeholder", "Text"}) {
        RectTransform* child = RectTransform::Create(childName, rt->gameObject());
        child->Stretch({TextInset, 0}, {-TextInset, 0});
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
    field->underline_ = AddMark(rt->gameObject(), "Underline", {0.1f, 0.1f, 0.1f, 1});
    field->caret_ = AddMark(rt->gameObject(), "Caret", CaretColor);
    field->focusBar_ = AddMark(rt->gameObject(), "FocusBar", CaretColor);
    field->focusBar_->SetAnchors({0, 0}, {1, 0});
    field->focusBar_->SetSizeDelta({0, FocusBarHeight});
    field->Refresh();
    return field;
}

void InputField::SetKeyboardColumn(RectTransform* column) { keyboardColumn_ = column; }

RectTransform* InputField::KeyboardColumn() const { return keyboardColumn_.Get(); }

void InputField::SetTextComponent(Text* text) { textComponent_ = text; }

void InputField::SetPlaceholderComponent(Text* text) { placeholderComponent_ = text; }

PinyinComposer& InputField::Pinyin() const {
    if (!composer_) {
        composer_ = std::make_unique<PinyinComposer>(PinyinCandidates::Shared(), PinyinKeyboard::PageSize, &PhraseTable::Shared());
        composer_->SetLearning(&PinyinLearning::Shared());
    }
    return *composer_;
}

void InputField::ArrangeLayout() {
    if (keyboard_) SetKeyboardHeight(keyboard_->HeightPixels());  // follows the screen's size
    PlaceCaret();
}

// The text's rectangle starts further left by what overflows, so its end (and the caret) stays in
// the field; the composition's characters are the last ones of the shown text.
void InputField::PlaceCaret() {
    if (!textComponent_ || !caret_) return;
    caret_->gameObject()->SetActive(focused_);
    focusBar_->gameObject()->SetActive(focused_);
    RectTransform* textRect = textComponent_->rectTransform();
    const float room = rectTransform()->Size().x - 2 * TextInset;
    // In a field 400 wide the room is 400 - 48 = 352; a text 500 wide overflows by 148, so its
    // left offset becomes 24 - 148 = -124 and its end stays at the right inset. The offset has to
    // be set before the quads and geometry below are read.
    const float overflow = std::max(0.f, textComponent_->PreferredSize().x - room);
    textRect->SetOffsetMin({TextInset - overflow, 0});
    const std::size_t composed = Utf8ToUtf32(focused_ ? Composition() : std::string()).size();
    const auto& quads = textComponent_->Layout().Quads();
    // Points of the text's rectangle become offsets from the field's bottom-left corner, where the
    // marks are anchored.
    const Vector2 fieldMin = rectTransform()->LocalRect().min;
    const RectGeometry field = rectTransform()->Geometry();
    const RectGeometry text = textRect->Geometry();
    auto fromCorner = [&](Vector2 textLocal) { return field.ToLocal(text.ToWorld(textLocal)) - fieldMin; };
    const float height = textComponent_->FontSize() * 1.2f;
    const Vector2 end = quads.empty() ? fromCorner(textRect->LocalRect().min) : fromCorner(quads.back().Max());
    const float middle = rectTransform()->Size().y * 0.5f;
    caret_->SetSizeDelta({CaretWidth, height});
    caret_->SetAnchoredPosition({quads.empty() ? TextInset : end.x, middle - height * 0.5f});
    underline_->gameObject()->SetActive(composed > 0 && composed <= quads.size());
    // With 10 quads and 3 composed characters the underline starts at quads[7]. The check also
    // keeps the unsigned subtraction below from wrapping when there are fewer quads than composed
    // characters.
    if (composed == 0 || composed > quads.size()) return;
    const Vector2 from = fromCorner(quads[quads.size() - composed].min);
    underline_->SetSizeDelta({end.x - from.x, UnderlineHeight});
    underline_->SetAnchoredPosition({from.x, middle - height * 0.5f});
}

void InputField::OnDisable() {
    Deselect(EndEditReason::ProgramDeselect);
    UiBehaviour::OnDisable();
}

void InputField::SetText(std::string text) {
    const bool composing = composer_ && !composer_->Display().empty();
    if (composer_) composer_->Clear();  // the program's text replaces what was being composed too
    if (text == text_) {
        if (composing) Refresh();
        return;
    }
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
    refusedKey_.clear();
    imeComposition_.clear();  // the desktop's input method ends its own composition; the pinyin letters stay
    if (auto* ui = UiSystem::TryCurrent(); ui && ui->Selected() == this) ui->SetSelected(nullptr);
    if (keyboard_) keyboard_->Close(this);
    keyboard_ = nullptr;
    SetKeyboardHeight(0);
    Refresh();
    OnEndEdit.Invoke(text_, reason);
}

bool InputField::KeepsFocusOn(const GameObject* target) const {
    GameObject* area = focusArea_.Get();
    return target->IsChildOf(gameObject()) || (keyboard_ && target->IsChildOf(keyboard_->gameObject())) ||
           (area && target->IsChildOf(area));
}

void InputField::TogglePinyinMode() {
    pinyinMode_ = !pinyinMode_;
    Pinyin().Clear();
    Refresh();
}

// A run of characters beyond ASCII (which are never pinyin keys) goes in as one edit, so the field's
// owner takes or refuses a word the input method committed whole.
void InputField::ReceiveText(std::string_view utf8) {
    if (!focused_) return;
    if (!imeComposition_.empty()) imeCommitFrame_ = Time::FrameCount();
    imeComposition_.clear();
    std::u32string plain;
    for (char32_t code : Utf8ToUtf32(utf8)) {
        if (code >= 0x80) {
            plain.push_back(code);
            continue;
        }
        Insert(Utf32ToUtf8(plain));
        plain.clear();
        if (!TypeKey(code)) Insert(Utf32ToUtf8(std::u32string(1, code)));
    }
    Insert(Utf32ToUtf8(plain));
    Refresh();
}

// Letters (and tone digits and apostrophes while composing) go to the pinyin syllables in pinyin
// mode; space picks the first candidate, '-' and '=' turn the candidate pages. A letter, or a digit
// or apostrophe while composing, that continues no syllable is refused, and so is an apostrophe with
// nothing composing. False for a character typed as it is.
bool InputField::TypeKey(char32_t code) {
    const bool composing = pinyinMode_ && Pinyin().IsComposing();
    const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    if (composing && code == ' ') {
        if (Pinyin().CandidateCount() > 0) PickCandidate(0);
        else Refuse(code);
    } else if (composing && (code == '-' || code == '=')) {
        if (code == '-') Pinyin().PreviousPage();
        else Pinyin().NextPage();
    } else if (pinyinMode_ && code == '\'' && !composing) {
        Refuse(code);
    } else if (pinyinMode_ && (letter || (composing && ((code >= '0' && code <= '9') || code == '\'')))) {
        if (Pinyin().AddKey(static_cast<char>(code))) refusedKey_.clear();
        else Refuse(code);
    } else {
        return hanziOnly_ && code == ' ';  // nothing composing: a space means nothing in a guess
    }
    return true;
}

// A tone key of the on-screen keyboard: the tone of the syllable just typed, refused with nothing
// composing (it would type a digit into the text).
void InputField::ReceiveTone(int tone) {
    if (!focused_ || tone < 1 || tone > 5) return;
    const char digit = static_cast<char>('0' + tone);
    if (pinyinMode_ && Pinyin().IsComposing()) TypeKey(static_cast<char32_t>(digit));
    else Refuse(static_cast<char32_t>(digit));
    Refresh();
}

void InputField::Refuse(char32_t code) {
    refusedKey_ = code == ' ' ? std::string("空格") : Utf32ToUtf8(std::u32string(1, code));
}

void InputField::ReceiveComposition(std::string_view composition) {
    if (!focused_) return;
    imeComposition_ = composition;
    Refresh();
}

// The Enter that made the input method commit may reach us after its text, in the same or the next
// frame: it only confirmed the composition.
bool InputField::ConfirmsComposition(Key key) const {
    if (!imeComposition_.empty()) return true;  // the input method handles its own keys
    return key == Key::Enter && imeCommitFrame_ && Time::FrameCount() - *imeCommitFrame_ <= 1;
}

void InputField::ReceiveKey(Key key) {
    if (!focused_ || ConfirmsComposition(key)) return;
    // Only pinyin can be composing here, as ConfirmsComposition has already turned away keys
    // during the input method's composition. The cases that return leave the refresh to the method
    // they call.
    const bool composing = Pinyin().IsComposing();
    switch (key) {
    case Key::Backspace:
        refusedKey_.clear();
        // The composer gets the key first; when it reports nothing removed, the committed text
        // loses its last character.
        if (!Pinyin().Backspace()) DeleteLast();
        break;
    case Key::Enter:
        if (!composing) return Deselect(EndEditReason::KeyboardDone);
        if (hanziOnly_) return PickCandidate(0);
        // Takes the letters as they are shown, so it must come before Clear empties them.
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

// A pick the field's owner takes back (its OnValueChanged puts the text as it was) leaves the pinyin
// composing, so nothing the player typed is lost.
void InputField::PickCandidate(std::size_t indexOnPage) {
    const std::string keys = Pinyin().Letters();
    const std::string before = text_;
    if (auto picked = Pinyin().Pick(indexOnPage)) {
        refusedKey_.clear();
        Insert(*picked);
        if (text_ == before) ComposeAgain(keys);
    } else if (Pinyin().IsComposing()) {
        refusedKey_ = "回车";  // nothing to pick: the syllable is unfinished
    }
    Refresh();
}

void InputField::ComposeAgain(const std::string& keys) {
    Pinyin().Clear();
    for (char key : keys) Pinyin().AddKey(key);
}

// Adds at the end, where the caret is. Neither this nor DeleteLast refreshes, so callers must do
// it afterwards, and OnValueChanged listeners run before the shown text is updated.
void InputField::Insert(std::string_view utf8) {
    if (utf8.empty()) return;
    text_ += utf8;
    OnValueChanged.Invoke(text_);
}

void InputField::DeleteLast() {
    // Works on code points, since cutting a byte would break a character: "你好" is six bytes and
    // leaves the three of "你".
    std::u32string codes = Utf8ToUtf32(text_);
    if (codes.empty()) return;
    codes.pop_back();
    text_ = Utf32ToUtf8(codes);
    OnValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    // Composition() may create the composer, so an unfocused refresh, like the one in Build, does
    // without it.
    const std::string composition = focused_ ? Composition() : std::string();
    if (textComponent_) textComponent_->SetText(text_ + composition);
    if (placeholderComponent_) {
        placeholderComponent_->SetText(placeholder_);
        placeholderComponent_->gameObject()->SetActive(!focused_ && text_.empty());
    }
    if (keyboard_) keyboard_->Refresh();
}

void InputField::SetKeyboardHeight(int pixels) {
    // ArrangeLayout calls this repeatedly while the keyboard is up; only a changed height is
    // announced.
    if (pixels == keyboardHeight_) return;
    keyboardHeight_ = pixels;
    OnKeyboardHeightChanged.Invoke(pixels);
}

}  // namespace engine
