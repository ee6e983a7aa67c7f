#pragma once
// KeyboardInputController: the panel through which a guess is typed. It holds a text field for
// Chinese characters and a confirm button, rests at defaultBottomPosY and lifts itself above the
// on-screen keyboard while it is up. Only ideographs U+4E00..U+9FA5 count: anything else is dropped
// when the guess is measured and submitted, and a guess is submitted only with exactly as many as
// the answer has.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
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
    void Bind(const Parts& parts);   // also subscribes to them and starts hidden
    const Parts& BoundParts() const { return parts_; }

    void ResetInputField(int targetCharCount);
    void OpenInput();
    void CloseInput();
    void SetActiveState(bool isActive);
    void OnKeyboardHeightChanged(int keyboardHeight);
    void OnConfirmClicked();
    bool SubmitInput(const std::string& input);
    static std::u16string FilterInput(const std::u16string& input);
    void SetConfirmButtonState(bool isEnabled);
    void OnInputValueChanged(const std::string& newValue);
    void OnInputEndEdit(const std::string& input, engine::InputField::EndEditReason reason);

    int TargetCharCount() const { return targetCharCount_; }
    bool IsShown() const;

private:
    // The character class [\u4e00-\u9fa5]: one UTF-16 code unit from U+4E00 to U+9FA5.
    static bool IsChineseChar(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }

    engine::ObjectRef<engine::Canvas> parentCanvas_;   // an ancestor
    engine::Image* confirmButtonImage_ = nullptr;
    engine::Text* confirmButtonText_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    int targetCharCount_ = 0;
    Parts parts_;
};

}  // namespace game
