/*
 * Measures the children along the axis and across it, then insets each from the parent's edges in
 * turn. PreferredSize and ArrangeLayout both measure by ChildSize, so the size asked for matches
 * what is placed before expansion. One code path serves rows and columns by indexing vectors with
 * axis_ and 1 - axis_.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float LinearLayoutGroup::ChildSize(RectTransform* child, int axis) const {
    return control_[axis] ? PreferredSizeOf(child->gameObject())[axis] : child->Size()[axis];
}

Vector2 LinearLayoutGroup::PreferredSize() {
    const auto children = LayoutChildren();
    const int cross = 1 - axis_;
    Vector2 size;
    for (RectTransform* child : children) {
        size[axis_] += ChildSize(child, axis_);
        size[cross] = std::max(size[cross], ChildSize(child, cross));
    }
    // An empty group skips this, as size() - 1 would wrap.
    if (!children.empty()) size[axis_] += spacing_ * static_cast<float>(children.size() - 1);
    return size + PaddingSize();
}

void LinearLayoutGroup::ArrangeLayout() {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int cross = 1 - axis_;
    const Vector2 area = rectTransform()->Size() - PaddingSize();
    std::vector<float> main(children.size());
    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (std::size_t i = 0; i < children.size(); ++i) total += main[i] = ChildSize(children[i], axis_);
    if (control_[axis_] && expand_[axis_] && total < area[axis_]) {
        // With an area of 300, children of 100 and 80 and spacing 20 the total is 200, so each
        // grows by 50, to 150 and 130.
        const float extra = (area[axis_] - total) / static_cast<float>(children.size());
        for (float& m : main) m += extra;
        total = area[axis_];
    }
    using Edge = RectTransform::Edge;
    const Edge mainEdge = axis_ == 0 ? Edge::Left : Edge::Top;
    const Edge crossEdge = axis_ == 0 ? Edge::Top : Edge::Left;
    Vector2 blockSize;
    blockSize[axis_] = total;
    // The block's cross size is left alone, since only the main coordinate of the result is used.
    float position = BlockStart(blockSize)[axis_];
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float crossSize = ChildSize(child, cross);
        if (control_[cross] && expand_[cross]) crossSize = area[cross];
        Vector2 one;
        one[cross] = crossSize;
        child->SetInsetAndSizeFromParentEdge(mainEdge, position, main[i]);
        child->SetInsetAndSizeFromParentEdge(crossEdge, BlockStart(one)[cross], crossSize);
        position += main[i] + spacing_;
    }
}

}  // namespace engine
