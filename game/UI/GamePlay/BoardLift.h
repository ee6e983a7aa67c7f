#pragma once
// BoardLift: while the on-screen keyboard is up, makes room for the guess input resting on it by
// lifting only as much as the input boxes need to clear it. The history's bottom edge rises with the
// bottom bars first (the history shrinks, scrolled to its newest row), so the pictures stay in sight;
// only once the history could no longer show its newest row whole does the whole board move up.
// Back in place when the keyboard goes down. Follows new rows and screen sizes while the keyboard is up.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class GameObject;
class InputField;
class RectTransform;
}  // namespace engine

namespace game {

class BoardShape;
class HistoryInset;

class BoardLift : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        float inputPanelHeight = 0;                   // canvas units the guess input takes above the keyboard
        float rowRoom = 0;                            // the history's height that shows one row whole
        engine::RectTransform* bottomArea = nullptr;  // the bottom bars, moved up within the board
        engine::RectTransform* inputBoxes = nullptr;  // what must clear the keyboard
        engine::GameObject* historyRows = nullptr;    // the history's list: one child per row
        HistoryInset* historyInset = nullptr;         // raises the history's bottom edge; its scroll view
        BoardShape* shape = nullptr;                  // told when the keyboard goes up or down
    };
    void Bind(const Parts& parts);

    void Follow(engine::InputField* field);  // when created: the field is beside the board, so checked

    // The split of a lift the boxes need (canvas units) between the history's shrinking and the
    // board's move: the history gives up to its height, less one row's room when it has rows.
    struct Split {
        float withinBoard = 0;  // the bottom bars and the history's bottom edge
        float wholeBoard = 0;
    };
    static Split SplitLift(float needed, float historyHeight, bool hasRows, float rowRoom);

protected:
    void LateUpdate() override;

private:
    void Apply(float keyboardTop, float scale);  // keyboardTop: the guess input's top, canvas units

    Parts parts_;
    engine::ObjectRef<engine::InputField> field_;
    float bottomRestY_ = 0;
    Split applied_;
    std::size_t rows_ = 0;
};

}  // namespace game
