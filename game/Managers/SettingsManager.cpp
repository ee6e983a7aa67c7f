#include "game/Managers/SettingsManager.h"

namespace game {

void SettingsManager::SetBGMEnabled(bool enabled) {
    isBGMEnabled = enabled;
    OnBGMEnabledChanged.Invoke(enabled);
}

void SettingsManager::SetSFXEnabled(bool enabled) {
    isSFXEnabled = enabled;
    OnSFXEnabledChanged.Invoke(enabled);
}

void SettingsManager::SetColorBlindMode(bool enabled) {
    isColorBlindMode = enabled;
    OnColorBlindModeChanged.Invoke(enabled);
}

}  // namespace game
