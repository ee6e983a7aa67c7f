/*
 * Places children in equal cells, row by row from the top left of the block. PreferredSize and
 * ArrangeLayout both go through Columns and GridSize, so the size asked for and the cells placed
 * agree. Without a fixed column count the result depends on the rectangle's current width, which
 * must therefore be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(std::size_t childCount) const {
    if (columns_ > 0) return columns_;
    const int most = std::max<int>(1, static_cast<int>(childCount));
    const float step = cellSize_.x + spacing_.x;
    if (!(step > 0)) return most;  // cells take no room: all on one row
    const float width = rectTransform()->Size().x - PaddingSize().x;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, not 2.
    const float fit = std::floor((width + spacing_.x) / step);
    return fit >= static_cast<float>(most) ? most : std::max(1, static_cast<int>(fit));
}

Vector2 GridLayoutGroup::GridSize(std::size_t childCount) const {
    // Without this return, usedColumns - 1 would wrap around, being unsigned.
    if (childCount == 0) return {};
    const auto columns = static_cast<std::size_t>(Columns(childCount));
    const std::size_t usedColumns = std::min(columns, childCount);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const std::size_t rows = (childCount + columns - 1) / columns;
    return {cellSize_.x * static_cast<float>(usedColumns) + spacing_.x * static_cast<float>(usedColumns - 1),
            cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1)};
}

Vector2 GridLayoutGroup::PreferredSize() { return GridSize(LayoutChildren().size()) + PaddingSize(); }

void GridLayoutGroup::ArrangeLayout() {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const auto columns = static_cast<std::size_t>(Columns(children.size()));
    const Vector2 start = BlockStart(GridSize(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float col = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, start.x + col * (cellSize_.x + spacing_.x),
                                                   cellSize_.x);
        children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, start.y + row * (cellSize_.y + spacing_.y),
                                                   cellSize_.y);
    }
}

}  // namespace engine
