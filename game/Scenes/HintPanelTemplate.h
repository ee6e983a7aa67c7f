#pragma once
// HintPanelTemplate: the hint panel as the editor would set it up: a card over the mask with the
// answer's boxes (HintPanel/Card/HintBoxes/Box<k>), the submit or unlock button and the close button.
namespace engine {
class GameObject;
}

namespace game {

class HintCharBox;
class HintPanel;

struct HintPanelTemplate {
    static HintPanel* Make(engine::GameObject* parent);
    static HintCharBox* MakeBox(engine::GameObject* row);
};

}  // namespace game
