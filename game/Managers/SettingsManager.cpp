/*
 * Each setter stores its switch before raising the event, so a listener that asks the manager back
 * gets the new value.
 */
#include "game/Managers/SettingsManager.h"

namespace game {

void SettingsManager::SetBGMEnabled(bool enabled) {
    isBGMEnabled_ = enabled;
    OnBGMEnabledChanged.Invoke(enabled);
}

void SettingsManager::SetSFXEnabled(bool enabled) {
    isSFXEnabled_ = enabled;
    OnSFXEnabledChanged.Invoke(enabled);
}

void SettingsManager::SetColorBlindMode(bool enabled) {
    isColorBlindMode_ = enabled;
    OnColorBlindModeChanged.Invoke(enabled);
}

}  // namespace game
