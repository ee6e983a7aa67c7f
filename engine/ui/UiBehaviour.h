#pragma once
// UiBehaviour: the base of the UI components. The UI system calls these hooks while it walks the
// canvases: layout (sizes from content bottom-up, then children's placement top-down), painting in
// sibling order, and pointer events on the objects hit front to back.
#include "engine/core/Component.h"
#include "engine/ui/PaintContext.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Component {
public:
    RectTransform* rectTransform() const;

    // Layout: whether this component knows the size its content wants, and that size.
    virtual bool ProvidesPreferredSize() const { return false; }
    virtual Vector2 PreferredSize() { return {}; }
    // The preferred size of an object: from its first component that has one (0 without), with the
    // axes its LayoutElement sets replaced.
    static Vector2 PreferredSizeOf(const GameObject* object);

protected:
    friend class UiSystem;

    virtual void FitLayout() {}      // bottom-up: size itself to its content
    virtual void ArrangeLayout() {}  // top-down: place its children
    virtual void Paint(PaintContext&) {}
    // The pointer hits this object where its rectangle is (it blocks what lies behind).
    virtual bool IsRaycastTarget() const { return false; }

    // Presses and clicks go to the nearest pointer target at or above the object hit.
    virtual bool IsPointerTarget() const { return false; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    // A press that hits this object (or one below it) but no pointer target goes to the target this
    // names, if any: a keyboard hands a tap in the gap between keys to the nearest key.
    virtual UiBehaviour* PointerTargetNear(Vector2 /*screen*/) { return nullptr; }
    // Drags and the wheel go to the nearest drag target at or above the object hit.
    virtual bool IsDragTarget() const { return false; }
    virtual void OnDrag(Vector2 /*worldDelta*/) {}
    virtual void OnScroll(float /*notches*/) {}

    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
