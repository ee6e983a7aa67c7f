#pragma once
// The template of the settings panel: a card with the music, sound and analytics switches and a close
// button, and in the gameplay scene the menu section (level selector, back to the menu). Objects:
// SettingPanel/Card/{Music/Switch,Sound/Switch,Analytics/Switch,CloseButton,Menu/{SelectLevelButton,BackToMenuButton}}.
#include "game/UI/Panels/SettingPanel.h"

namespace engine {
class GameObject;
}

namespace game {

struct SettingPanelTemplate {
    static SettingPanel* Make(engine::GameObject* parent, bool withMenuSection);
};

}  // namespace game
