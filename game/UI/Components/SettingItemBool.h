#pragma once
// SettingItemBool: an on/off switch. A click toggles it; its button's picture shows the state; every
// SetValue calls OnValueChanged with the value, also when it did not change.
#include "game/UI/Components/TwoPictureToggle.h"
#include "engine/core/Event.h"

namespace game {

class SettingItemBool : public TwoPictureToggle {
public:
    engine::Event<bool> OnValueChanged;

    bool Value() const { return IsOn(); }
    void SetValue(bool newValue);
    void ToggleValue() { SetValue(!IsOn()); }

protected:
    void OnClicked() override { ToggleValue(); }
};

}  // namespace game
