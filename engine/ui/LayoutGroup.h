#pragma once
// LayoutGroup: the base of the layout groups: padding, spacing, child alignment, and the children
// it places (its active children with a rectangle transform).
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UiBehaviour {
public:
    void SetPadding(Padding padding) { padding_ = padding; }
    const Padding& GetPadding() const { return padding_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
    TextAnchor ChildAlignment() const { return childAlignment_; }

    bool ProvidesPreferredSize() const override { return true; }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    Vector2 PaddingSize() const { return {padding_.left + padding_.right, padding_.top + padding_.bottom}; }
    // Where a block of `size` starts inside the padded area (x from the left, y down from the top).
    Vector2 BlockStart(Vector2 size) const;

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
