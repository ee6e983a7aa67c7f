#include "game/UI/GamePlay/BoardLift.h"

#include <algorithm>
#include <cmath>

#include "game/UI/GamePlay/BoardShape.h"
#include "game/UI/GamePlay/HistoryInset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {
namespace {
constexpr float Clearance = 10;    // between the boxes' bottom edge and the guess input's top
constexpr float Tolerance = 0.5f;  // canvas units: smaller changes are rounding, not a new lift
}  // namespace

void BoardLift::Bind(const Parts& parts) {
    parts_ = parts;
    bottomRestY_ = parts_.bottomArea->AnchoredPosition().y;
}

void BoardLift::Follow(engine::InputField* field) { field_ = field; }

BoardLift::Split BoardLift::SplitLift(float needed, float historyHeight, bool hasRows, float rowRoom) {
    if (needed <= 0) return {};
    const float room = std::max(0.f, historyHeight - (hasRows ? rowRoom : 0));
    const float within = std::min(needed, room);
    return {within, needed - within};
}

// Every frame, cheaply: the keyboard's height, the rows and the screen's size may change while it is up.
void BoardLift::LateUpdate() {
    const engine::Canvas* canvas = engine::Canvas::Above(gameObject());
    const int keyboard = field_ ? field_->KeyboardHeight() : 0;
    if (!canvas || canvas->ScaleFactor() <= 0) return;
    const float scale = canvas->ScaleFactor();
    if (parts_.shape) parts_.shape->SetKeyboardUp(keyboard > 0);
    Apply(keyboard > 0 ? static_cast<float>(keyboard) / scale + parts_.inputPanelHeight : 0, scale);
}

void BoardLift::Apply(float keyboardTop, float scale) {
    engine::RectTransform* board = GetComponent<engine::RectTransform>();
    const std::size_t rows = parts_.historyRows->ChildCount();
    // The boxes' height above the board's bottom edge at rest: where they stand less the lift within.
    const float restBoxes = (parts_.inputBoxes->WorldRect().min.y - board->WorldRect().min.y) / scale - applied_.withinBoard;
    const float restHistory = parts_.historyInset->Area()->Size().y + applied_.withinBoard;
    const Split split = SplitLift(keyboardTop > 0 ? keyboardTop + Clearance - restBoxes : 0, restHistory, rows > 0, parts_.rowRoom);
    const bool moved = std::abs(split.withinBoard - applied_.withinBoard) > Tolerance || std::abs(split.wholeBoard - applied_.wholeBoard) > Tolerance;
    if (!moved && rows == rows_) return;
    applied_ = split;
    rows_ = rows;
    parts_.bottomArea->SetAnchoredPosition({parts_.bottomArea->AnchoredPosition().x, bottomRestY_ + split.withinBoard});
    parts_.historyInset->SetLift(split.withinBoard);
    board->SetAnchoredPosition({board->AnchoredPosition().x, split.wholeBoard});
    engine::Canvas::ForceUpdateCanvases();
    if (auto* scroll = parts_.historyInset->Scroll()) scroll->SetVerticalNormalizedPosition(0);  // the newest row at the bottom edge
}

}  // namespace game
