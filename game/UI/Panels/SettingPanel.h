#pragma once
// SettingPanel: the settings panel: the music, sound and colour-blind (色弱模式) switches, shown in their live state each time
// the panel opens; a change takes effect at once and is saved at once.
#include "game/Base/BasePanel.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
}

namespace game {

class SettingItemBool;

class SettingPanel : public BasePanel {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        SettingItemBool* bgmToggle = nullptr;
        SettingItemBool* sfxToggle = nullptr;
        SettingItemBool* colorBlindToggle = nullptr;
        engine::Button* closeButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    void OnEnter() override;
    void OnExit() override;

private:
    void OnCloseButtonClicked();
    void OnBgmToggleValueChanged(bool isOn);
    void OnSfxToggleValueChanged(bool isOn);
    void OnColorBlindToggleValueChanged(bool isOn);

    engine::Subscription bgmSubscription_;
    engine::Subscription sfxSubscription_;
    engine::Subscription colorBlindSubscription_;
    engine::Subscription closeSubscription_;
    Parts parts_;
};

}  // namespace game
