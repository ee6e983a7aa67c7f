#pragma once
// GuidePanelTemplate: the tutorial's panel as the editor would set it up, over the gameplay screen
// whose bottom area it stands in for:
//   GuidePanel/{Background, SafeArea/{InputBoxes/InputBox<k>, Progress/Fill,
//   InputGroup/{Field, ConfirmButton}, Hand, Bubble/Card/Text}}
// The mock boxes and the attempts bar stand where the playing bar's own do; the hand points down
// at an input box or at the confirm button; the bubble's pivot is the tip of its tail.
namespace engine {
class GameObject;
}

namespace game {

class GuidePanel;

struct GuidePanelTemplate {
    static GuidePanel* Make(engine::GameObject* parent);
};

}  // namespace game
