#pragma once
// SettingsManager: the live music, sound and colour-blind switches, and the events that announce them. It stores
// nothing: the switches come from the open slot's record (UserProgressManager::LoadProgress) and are
// written back through UserProgressManager.
#include <functional>

#include "game/Base/PersistentMonoSingleton.h"
#include "engine/core/Event.h"

namespace game {

class SettingsManager : public PersistentMonoSingleton<SettingsManager> {
public:
    using BGMEnabledChanged = std::function<void(bool enabled)>;
    using SFXEnabledChanged = std::function<void(bool enabled)>;

    engine::Event<bool> OnBGMEnabledChanged;      // raised with the new value on every SetBGMEnabled
    engine::Event<bool> OnSFXEnabledChanged;      // raised with the new value on every SetSFXEnabled
    engine::Event<bool> OnColorBlindModeChanged;  // raised with the new value on every SetColorBlindMode

    bool IsBGMEnabled() const { return isBGMEnabled_; }
    bool IsSFXEnabled() const { return isSFXEnabled_; }
    bool IsColorBlindMode() const { return isColorBlindMode_; }  // verdicts in the colour-blind palette

    // Set the switch and raise its event, also when the value does not change.
    void SetBGMEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    void SetColorBlindMode(bool enabled);

private:
    bool isBGMEnabled_ = true;
    bool isSFXEnabled_ = true;
    bool isColorBlindMode_ = false;
};

}  // namespace game
