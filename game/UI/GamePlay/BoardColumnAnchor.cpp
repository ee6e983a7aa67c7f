/*
 * Re-anchors its rectangle to the board's column that BoardShape::Split gives for the parent's
 * size, at the first layout and after each change of that size.
 */
#include "game/UI/GamePlay/BoardColumnAnchor.h"

#include "game/UI/GamePlay/BoardShape.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BoardColumnAnchor::ArrangeLayout() {
    UiBehaviour::ArrangeLayout();
    const engine::RectTransform* parent = engine::RectTransform::Of(gameObject()->Parent());
    if (!parent) return;
    const engine::Vector2 page = parent->Size();
    // A zero width would make the column's edges a division by zero.
    if (page.x <= 0 || (page.x == placedFor_.x && page.y == placedFor_.y)) return;
    placedFor_ = page;
    const BoardShape::Columns columns = BoardShape::Split(page);
    BoardShape::PlaceBeside(rectTransform(), columns.BoardFrom(), columns.BoardTo());
}

}  // namespace game
