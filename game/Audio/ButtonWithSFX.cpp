/*
 * Subscribes to the button's click on waking and passes the key to the effects manager at each
 * click.
 */
#include "game/Audio/ButtonWithSFX.h"

#include "game/Managers/SFXManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

void ButtonWithSFX::Awake() {
    Component::Awake();
    button_ = GetComponent<engine::Button>();
    if (!button_) {
        engine::Log::Warning("No button on '{}' for the click sound '{}'", Name(), sfxKey_);
        // Without a button nothing is subscribed, so only the warning tells of the silence.
        return;
    }
    Listen(button_->OnClick, [this] { OnButtonClick(); });
}

void ButtonWithSFX::OnButtonClick() {
    if (auto* effects = SFXManager::Instance()) effects->PlaySFX(sfxKey_);
}

}  // namespace game
