#include "game/UI/Panels/SettingPanel.h"

#include "game/Managers/PanelManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Components/SettingItemBool.h"
#include "engine/ui/Button.h"

namespace game {

// The switches show the live state before the handlers are attached, so showing it changes nothing.
void SettingPanel::OnEnter() {
    BasePanel::OnEnter();
    parts_.bgmToggle->SetValue(SettingsManager::Instance()->IsBGMEnabled());
    parts_.sfxToggle->SetValue(SettingsManager::Instance()->IsSFXEnabled());
    parts_.colorBlindToggle->SetValue(SettingsManager::Instance()->IsColorBlindMode());
    bgmSubscription_ = parts_.bgmToggle->OnValueChanged.Subscribe([this](bool on) { OnBgmToggleValueChanged(on); });
    sfxSubscription_ = parts_.sfxToggle->OnValueChanged.Subscribe([this](bool on) { OnSfxToggleValueChanged(on); });
    colorBlindSubscription_ = parts_.colorBlindToggle->OnValueChanged.Subscribe([this](bool on) { OnColorBlindToggleValueChanged(on); });
    closeSubscription_ = parts_.closeButton->OnClick.Subscribe([this] { OnCloseButtonClicked(); });
}

void SettingPanel::OnExit() {
    BasePanel::OnExit();
    closeSubscription_ = {};
    bgmSubscription_ = {};
    sfxSubscription_ = {};
    colorBlindSubscription_ = {};
}

void SettingPanel::OnCloseButtonClicked() { PanelManager::Instance()->Pop(); }

// The live switch first, so the music stops or starts before the progress is written.
void SettingPanel::OnBgmToggleValueChanged(bool isOn) {
    SettingsManager::Instance()->SetBGMEnabled(isOn);
    UserProgressManager::Instance()->SetBGMEnabled(isOn);
}

void SettingPanel::OnSfxToggleValueChanged(bool isOn) {
    SettingsManager::Instance()->SetSFXEnabled(isOn);
    UserProgressManager::Instance()->SetSFXEnabled(isOn);
}

// The live palette first, so the boxes on screen are recoloured before the progress is written.
void SettingPanel::OnColorBlindToggleValueChanged(bool isOn) {
    SettingsManager::Instance()->SetColorBlindMode(isOn);
    UserProgressManager::Instance()->SetColorBlindMode(isOn);
}

}  // namespace game
