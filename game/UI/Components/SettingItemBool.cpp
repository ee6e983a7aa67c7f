#include "game/UI/Components/SettingItemBool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void SettingItemBool::Bind(const Parts& parts) {
    parts_ = parts;
    Listen(parts_.button->OnClick, [this] { ToggleValue(); });
    buttonImage_ = parts_.button->GetComponent<engine::Image>();
    if (!buttonImage_) engine::Log::Error("Image component not found on parts_.button in {}", gameObject()->Name());
}

void SettingItemBool::SetValue(bool newValue) {
    value_ = newValue;
    UpdateUI();
    OnValueChanged.Invoke(value_);
}

void SettingItemBool::UpdateUI() {
    if (buttonImage_) buttonImage_->SetSprite(value_ ? parts_.filledSprite : parts_.emptySprite);
}

}  // namespace game
