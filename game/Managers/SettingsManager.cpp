#include "Managers/SettingsManager.h"

void SettingsManager::SetBGMEnabled(bool enabled) {
    isBGMEnabled = enabled;
    OnBGMEnabledChanged.Invoke(enabled);
}

void SettingsManager::SetSFXEnabled(bool enabled) {
    isSFXEnabled = enabled;
    OnSFXEnabledChanged.Invoke(enabled);
}
