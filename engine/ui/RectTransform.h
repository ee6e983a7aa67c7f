#pragma once
// RectTransform: the rectangle of a UI object, placed in its parent's rectangle by anchors, pivot,
// anchored position and size delta, with the meanings they have in Unity:
//   - anchorMin/anchorMax: fractions of the parent rectangle (0,0 bottom-left .. 1,1 top-right);
//   - pivot: the point of this rectangle (fractions of its size) that the position refers to;
//   - anchoredPosition: the pivot's offset from the anchor point, in parent units (y up: a
//     top-anchored child at y = -148 sits 148 units below the parent's top edge);
//   - sizeDelta: the size minus the anchors' span (the size itself when both anchors coincide);
//   - offsetMin/offsetMax: the lower-left and upper-right corners' offsets from their anchors.
// A root canvas drives its own rectangle to cover the screen.
#include "engine/core/Component.h"
#include "engine/ui/RectGeometry.h"

namespace engine {

class RectTransform final : public Component {
public:
    enum class Edge { Left,
                      Right,
                      Top,
                      Bottom };

    static RectTransform* Of(const GameObject* object);  // nullptr when it has none
    // Makes a UI object: a game object with a rectangle transform.
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);
    // Makes one hung from its parent at `anchor` (its pivot too), moved by `position`, of `size`.
    static RectTransform* CreateAt(std::string name, GameObject* parent, Vector2 anchor, Vector2 position,
                                   Vector2 size);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 LocalScale() const { return localScale_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    void SetLocalScale(Vector2 v) { localScale_ = v; }
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent with the given insets (left/bottom, right/top).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});

    Rect LocalRect() const;  // relative to the pivot, in own units
    Vector2 Size() const { return LocalRect().size; }
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis (what layout groups do).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // World placement, computed from the parents.
    RectGeometry Geometry() const;
    RectGeometry GeometryUnder(const RectGeometry& parent) const;  // given the parent's geometry
    Rect WorldRect() const { return Geometry().WorldRect(); }
    Vector2 WorldPosition() const { return Geometry().origin; }  // the pivot
    void SetWorldPosition(Vector2 world);
    Vector2 TransformPoint(Vector2 local) const { return Geometry().ToWorld(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return Geometry().ToLocal(world); }

    // Root canvases only: covers `size` local units centred at `center`, `scale` world units per unit.
    void DriveAsRoot(Vector2 center, float scale, Vector2 size);

private:
    Vector2 ParentSize() const;
    RectGeometry ParentGeometry() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 localScale_{1, 1};
    bool drivenAsRoot_ = false;
    RectGeometry rootGeometry_;
};

}  // namespace engine
