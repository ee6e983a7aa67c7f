#pragma once
// ButtonWithSFX: makes the button on the same object play an effect when clicked, in addition to
// the button's own handlers. ButtonWithConfirmSFX and ButtonWithCancelSFX pick the effect.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class ButtonWithSFX : public engine::Component {
public:
    void OnButtonClick();

protected:
    explicit ButtonWithSFX(const std::string& sfxKey) : sfxKey_(sfxKey) {}
    void Awake() override;

private:
    const std::string& sfxKey_;
    engine::Button* button_ = nullptr;  // on the same object
};

}  // namespace game
