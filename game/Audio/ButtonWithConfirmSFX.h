#pragma once
// ButtonWithConfirmSFX: the button on the same object plays the confirm click.
#include "game/Audio/ButtonWithSFX.h"
#include "game/Managers/SFXManager.h"

namespace game {

class ButtonWithConfirmSFX final : public ButtonWithSFX {
public:
    ButtonWithConfirmSFX() : ButtonWithSFX(SFXManager::ConfirmKey) {}
};

}  // namespace game
