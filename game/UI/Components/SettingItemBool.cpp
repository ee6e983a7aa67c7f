/*
 * Shows the new value before telling listeners, who can already read it through Value().
 */
#include "game/UI/Components/SettingItemBool.h"

namespace game {

void SettingItemBool::SetValue(bool newValue) {
    Show(newValue);
    OnValueChanged.Invoke(newValue);
}

}  // namespace game
