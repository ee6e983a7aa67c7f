#pragma once
// GridLayoutGroup: places the children in cells of one size, left to right and top to bottom, with
// a fixed number of columns (or as many as fit when the count is 0).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    void SetColumnCount(int columns) { columns_ = columns; }

    Vector2 PreferredSize() override;

protected:
    void ArrangeLayout() override;

private:
    int Columns(std::size_t childCount) const;
    Vector2 GridSize(std::size_t childCount) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    int columns_ = 0;
};

}  // namespace engine
