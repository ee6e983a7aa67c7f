#pragma once
// BoardLift: while the on-screen keyboard is up, lifts the board (the history and the bottom bars)
// so that its bottom stands just above the guess input resting on the keyboard: the newest guess row
// and the input boxes stay in sight. Back in place when the keyboard goes down.
#include "engine/core/Component.h"

namespace engine {
class InputField;
class RectTransform;
}  // namespace engine

namespace game {

class BoardLift : public engine::Component {
public:
    float inputPanelHeight = 0;   // canvas units the guess input takes above the keyboard

    void Follow(engine::InputField* field);   // when created
    void OnKeyboardHeightChanged(int keyboardHeight);
};

}  // namespace game
