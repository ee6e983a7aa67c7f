#pragma once
// ButtonWithCancelSFX: the button on the same object plays the cancel click.
#include "game/Audio/ButtonWithSFX.h"
#include "game/Managers/SFXManager.h"

namespace game {

class ButtonWithCancelSFX final : public ButtonWithSFX {
public:
    ButtonWithCancelSFX() : ButtonWithSFX(SFXManager::CancelKey) {}
};

}  // namespace game
