#pragma once
// HelpPanelTemplate: the help panel as the editor would set it up: a card of rules over the mask
// (HelpPanel/Card/{Title,Rules,CloseButton}).
namespace engine {
class GameObject;
}

namespace game {

class HelpPanel;

struct HelpPanelTemplate {
    static HelpPanel* Make(engine::GameObject* parent);
};

}  // namespace game
