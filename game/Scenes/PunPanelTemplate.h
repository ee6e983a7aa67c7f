#pragma once
// PunPanelTemplate: builds the pun panel: a title, the explanation and the syllable lines.
namespace engine {
class GameObject;
}

namespace game {

class PunPanel;

struct PunPanelTemplate {
    static PunPanel* Make(engine::GameObject* parent);
};

}  // namespace game
