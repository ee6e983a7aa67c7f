#include "game/UI/Components/AnalyticsSwitch.h"

#include "game/Managers/PosthogManager.h"
#include "game/UI/Components/SettingItemBool.h"
#include "engine/ui/Toast.h"

namespace game {

void AnalyticsSwitch::Bind(SettingItemBool* toggle) { toggle_ = toggle; }

// Runs when the panel opens; the row is built inside an active panel before Bind, so it waits for it.
void AnalyticsSwitch::OnEnable() {
    Component::OnEnable();
    if (!toggle_) return;
    toggle_->SetValue(PosthogManager::IsAnalyticsEnabled());
    subscription_ = toggle_->OnValueChanged.Subscribe([](bool on) {
        PosthogManager* analytics = PosthogManager::Instance();
        const bool stored = analytics->SetAnalyticsEnabled(on).empty();
        if (!on && analytics->OutboxKept()) engine::Toast::Show(OutboxNotDeleted, ToastSeconds);
        else if (!stored) engine::Toast::Show(on ? NotStoredOn : NotStoredOff, ToastSeconds);
    });
}

void AnalyticsSwitch::OnDisable() {
    subscription_ = {};
    Component::OnDisable();
}

}  // namespace game
