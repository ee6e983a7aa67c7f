#include "game/UI/Components/SettingItemBool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void SettingItemBool::Bind() {
    Listen(button->OnClick, [this] { ToggleValue(); });
    buttonImage = button->GetComponent<engine::Image>();
    if (!buttonImage) engine::Log::Error("Image component not found on button in {}", gameObject()->Name());
}

void SettingItemBool::SetValue(bool newValue) {
    value = newValue;
    UpdateUI();
    OnValueChanged.Invoke(value);
}

void SettingItemBool::UpdateUI() {
    if (buttonImage) buttonImage->SetSprite(value ? filledSprite : emptySprite);
}

}  // namespace game
