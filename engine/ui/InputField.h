#pragma once
// InputField: a one-line text field. Selecting it (a tap, or the program) begins editing and brings
// up the on-screen pinyin keyboard, whose height is announced in screen pixels (0 when it goes
// down). Text comes from the desktop's input method (composed text, shown while composing) and from
// the pinyin keyboard, on screen or typed on the physical keys: letters build a syllable, space or a
// tap on a candidate picks a character. Enter while anything is being composed only confirms the
// composition (in a field for hanzi only it picks the first candidate); otherwise Enter ends editing
// with Done, Escape with cancel, Tab with Next. A pinyin key that continues no syllable is refused
// and shown as refused on the keyboard, never dropped unseen.
// While focused the field shows a caret at the end of its text (kept in view: long text slides
// left), a focus bar along its bottom edge and the composition underlined; the placeholder shows
// only while the field is empty and not focused. Pinyin letters not yet picked stay with the field when
// editing ends (shown again when it is selected again); setting the text by the program drops them,
// except where a listener of OnValueChanged puts back the text a picked candidate changed: the pick is
// taken back and its pinyin goes on composing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Key.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Text;
class PinyinKeyboard;
class RectTransform;

class InputField final : public UiBehaviour {
public:
    enum class EndEditReason { UserDeselect,
                               KeyboardCancel,
                               KeyboardDone,
                               KeyboardNext,
                               ProgramDeselect };

    Event<const std::string&> OnValueChanged;            // the new full text
    Event<const std::string&, EndEditReason> OnEndEdit;  // the text and why editing ended
    Event<int> OnKeyboardHeightChanged;                  // screen pixels, 0 when hidden

    // A field with a background, its text and its placeholder ("Text", "Placeholder" children), and
    // the caret, composition underline and focus bar ("Caret", "Underline", "FocusBar").
    static InputField* Build(GameObject* parent, std::string name, float fontSize = 48);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // raises OnValueChanged when it changes; ends any composition
    const std::string& Placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string text);
    void SetTextComponent(Text* text);
    void SetPlaceholderComponent(Text* text);

    void ActivateInputField();    // select by the program
    void DeactivateInputField();  // deselect by the program
    bool IsFocused() const { return focused_; }
    bool ShowsOnScreenKeyboard() const { return onScreenKeyboard_; }
    void SetShowsOnScreenKeyboard(bool on) { onScreenKeyboard_ = on; }
    // For Chinese characters only (a guess): Enter while composing picks the first candidate, and
    // Space with nothing composing types nothing.
    bool HanziOnly() const { return hanziOnly_; }
    void SetHanziOnly(bool on) { hanziOnly_ = on; }
    // The last key the pinyin keyboard refused, until the next key is taken.
    const std::string& RefusedKey() const { return refusedKey_; }
    bool PinyinMode() const { return pinyinMode_; }  // letters compose pinyin (else they are typed)
    void TogglePinyinMode();
    int KeyboardHeight() const { return keyboardHeight_; }
    std::string Composition() const;  // what is being composed, as shown
    PinyinComposer& Composer() const { return Pinyin(); }

    // Input, from the UI system and the on-screen keyboard.
    void ReceiveText(std::string_view utf8);
    void ReceiveComposition(std::string_view composition);
    void ReceiveKey(Key key);
    void PickCandidate(std::size_t indexOnPage);
    void ReceiveTone(int tone);                         // 1..5, from the keyboard's tone row
    bool KeepsFocusOn(const GameObject* target) const;  // a press there does not deselect
    // A press inside this object (the field's own panel, with its confirm button) keeps the focus too.
    void KeepFocusWithin(GameObject* area) { focusArea_ = area; }
    // The on-screen keyboard opens as wide as this rectangle and under it (a column of a landscape
    // screen); without one, as wide as the screen.
    void SetKeyboardColumn(RectTransform* column);
    RectTransform* KeyboardColumn() const;
    void Deselect(EndEditReason reason);
    void KeyboardDestroyed() { keyboard_.Reset(); }

protected:
    void OnDisable() override;
    void ArrangeLayout() override;
    bool IsPointerTarget() const override { return true; }
    void OnPointerClick() override { ActivateInputField(); }

private:
    bool ConfirmsComposition(Key key) const;
    bool TypeKey(char32_t code);  // false for a character typed as it is
    void Insert(std::string_view utf8);
    void ComposeAgain(const std::string& keys);
    void DeleteLast();
    void Refresh();     // the shown text, the placeholder and the keyboard's bar
    void PlaceCaret();  // caret, underline and focus bar, the text slid into view
    void Refuse(char32_t code);
    void SetKeyboardHeight(int pixels);
    PinyinComposer& Pinyin() const;  // made on first use, so the dictionary loads only when typed into

    std::string text_;
    std::string placeholder_;
    std::string imeComposition_;
    std::optional<std::uint64_t> imeCommitFrame_;  // when the input method last committed a composition
    mutable std::unique_ptr<PinyinComposer> composer_;
    ObjectRef<Text> textComponent_;  // any text the scene names, so checked
    ObjectRef<Text> placeholderComponent_;
    ObjectRef<PinyinKeyboard> keyboard_;
    RectTransform* caret_ = nullptr;  // children of the field: they go with it
    RectTransform* underline_ = nullptr;
    RectTransform* focusBar_ = nullptr;
    std::string refusedKey_;
    ObjectRef<GameObject> focusArea_;
    ObjectRef<RectTransform> keyboardColumn_;
    bool focused_ = false;
    bool onScreenKeyboard_ = true;
    bool pinyinMode_ = true;
    bool hanziOnly_ = false;
    int keyboardHeight_ = 0;
};

}  // namespace engine
