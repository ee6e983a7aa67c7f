/*
 * Collects the children a layout group places and aligns a block within its padding.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->Child(i);
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        if (auto* rt = RectTransform::Of(child)) children.push_back(rt);
    }
    return children;
}

Vector2 LayoutGroup::BlockStart(Vector2 size) const {
    const Vector2 area = rectTransform()->Size() - PaddingSize();
    const Vector2 align = AnchorFraction(childAlignment_);
    // For an area 100 high with top padding 10, a block of 40 starts at 10 + 60 * 0.5 = 40 when
    // centred; the fraction counts from the bottom, hence 1 - align.y.
    return {padding_.left + (area.x - size.x) * align.x, padding_.top + (area.y - size.y) * (1 - align.y)};
}

}  // namespace engine
