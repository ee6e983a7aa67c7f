/*
 * Turns each keyboard height that the followed input field reports into the board's vertical
 * position, leaving its x alone.
 */
#include "game/UI/GamePlay/BoardLift.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BoardLift::Follow(engine::InputField* field) {
    Listen(field->OnKeyboardHeightChanged, [this](int height) { OnKeyboardHeightChanged(height); });
}

void BoardLift::OnKeyboardHeightChanged(int keyboardHeight) {
    engine::RectTransform* board = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Above(gameObject());
    // Dividing by the canvas scale gives canvas units, the unit inputPanelHeight is already in: a
    // height of 600 at scale 2 with a panel of 100 lifts by 400.
    const float lift = keyboardHeight > 0 && canvas ? static_cast<float>(keyboardHeight) / canvas->ScaleFactor() + inputPanelHeight : 0;
    board->SetAnchoredPosition({board->AnchoredPosition().x, lift});
}

}  // namespace game
