#pragma once
// KeyboardInputController: the panel through which a guess is typed. It holds a text field for
// Chinese characters and a confirm button, rests at defaultBottomPosY and lifts itself above the
// on-screen keyboard while it is up. The field holds Chinese characters (U+4E00..U+9FA5) only and at
// most as many as the answer has: anything else that is typed is taken out again at once, with a
// toast that says why (an edit that would hold more is refused whole). A guess is submitted only when the level play would count it (GuessRules);
// otherwise the toast says what is wrong. The field starts with the answer's known first characters.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/InputField.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Picture;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class KeyboardInputController : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::RectTransform* customInputPanel = nullptr;
        engine::InputField* inputField = nullptr;
        engine::Button* confirmButton = nullptr;
        std::shared_ptr<const engine::Picture> confirmButtonEnabledSprite;
        std::shared_ptr<const engine::Picture> confirmButtonDisabledSprite;
        engine::Color confirmButtonTextColor;
        engine::Color confirmButtonDisabledTextColor;
        float defaultBottomPosY = 0;
    };
    void Bind(const Parts& parts);  // also subscribes to them and starts hidden
    const Parts& BoundParts() const { return parts_; }

    void ResetInputField(int targetCharCount);
    void OpenInput();
    void CloseInput();
    void SetActiveState(bool isActive);
    void OnKeyboardHeightChanged(int keyboardHeight);
    void OnConfirmClicked();
    bool SubmitInput(const std::string& input);
    static std::u16string FilterInput(const std::u16string& input);
    // The answer's first characters the player already knows; the empty field starts with them.
    void SetKnownStart(std::u16string known) { knownStart_ = std::move(known); }
    static constexpr engine::Vector2 ToastPosition{0.5f, 0.62f};  // above the lifted input, where the player looks (x: in its column)
    static constexpr float ToastSeconds = 2;
    void SetConfirmButtonState(bool isEnabled);
    void OnInputValueChanged(const std::string& newValue);
    void OnInputEndEdit(const std::string& input, engine::InputField::EndEditReason reason);

    int TargetCharCount() const { return targetCharCount_; }
    bool IsShown() const;

private:
    std::string Refusal(const std::u16string& guess) const;  // empty when the guess would count
    void ShowRefusal(const std::string& message) const;
    bool Overflows(const std::u16string& text) const;
    std::u16string OverKnownStart(const std::u16string& text) const;

    engine::ObjectRef<engine::Canvas> parentCanvas_;  // an ancestor
    engine::Image* confirmButtonImage_ = nullptr;
    engine::Text* confirmButtonText_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    int targetCharCount_ = 0;
    Parts parts_;
    std::u16string knownStart_;
    std::string acceptedText_;  // the field's text as last taken, which an overflowing edit goes back to
};

}  // namespace game
