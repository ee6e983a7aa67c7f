#pragma once
// LinearLayoutGroup: places the children in a row (axis 0) or a column (axis 1) with spacing.
// Controlling the child size along an axis sets it to the child's preferred size, or, with
// force-expand, shares the free room (along the row) or fills the group (across it).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    void SetSpacing(float spacing) { spacing_ = spacing; }
    float Spacing() const { return spacing_; }
    void SetChildControlSize(bool width, bool height) {
        control_[0] = width;
        control_[1] = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        expand_[0] = width;
        expand_[1] = height;
    }

    Vector2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}
    void ArrangeLayout() override;

private:
    float ChildSize(RectTransform* child, int axis) const;  // before expansion

    int axis_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {false, false};
};

}  // namespace engine
