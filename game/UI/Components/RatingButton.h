#pragma once
// RatingButton: one button of the rating row. A click asks for the opposite of its state through
// OnToggled; the rating group answers by SetSelected. Its picture shows the state.
#include "game/UI/Components/TwoPictureToggle.h"
#include "engine/core/Event.h"

namespace game {

class RatingButton : public TwoPictureToggle {
public:
    engine::Event<bool> OnToggled;  // the state the button asks for

    void SetSelected(bool selected);
    void ToggleSelection() { OnToggled.Invoke(!IsOn()); }
    bool IsSelected() const { return IsOn(); }

protected:
    void Start() override;  // starts unselected
    void OnClicked() override { ToggleSelection(); }
};

}  // namespace game
