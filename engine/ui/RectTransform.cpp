/*
 * Works out rectangles on demand from anchors, pivot, position and size delta. Nothing computed is
 * stored: Geometry climbs to the nearest ancestor with a rectangle and resolves each level on the
 * way back, so a change above shows at the next query. A driven root ends the climb with its
 * stored geometry. The offsets depend on the pivot, so set the pivot before them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::CreateAt(std::string name, GameObject* parent, Vector2 anchor, Vector2 position,
                                       Vector2 size) {
    RectTransform* rt = Create(std::move(name), parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    // Moves the pivot just enough to hold the upper-right corner still: raising the lower left by
    // 10 at pivot 0.5 takes 10 off the size and adds 5 to the position.
    anchoredPosition_ = anchoredPosition_ + offset * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + offset * pivot_;
}

void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

RectGeometry RectTransform::ParentGeometry() const {
    // Ancestors without a rectangle are skipped, so plain grouping objects do not affect
    // placement.
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent())
        if (auto* rt = Of(p)) return rt->Geometry();
    return {};
}

Vector2 RectTransform::ParentSize() const { return ParentGeometry().rect.size; }

Rect RectTransform::LocalRect() const {
    if (drivenAsRoot_) return rootGeometry_.rect;
    const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {size * pivot_ * -1.f, size};
}

RectGeometry RectTransform::GeometryUnder(const RectGeometry& parent) const {
    if (drivenAsRoot_) return rootGeometry_;
    const Rect& pr = parent.rect;
    const Vector2 size = pr.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector2 anchorMinPoint = pr.min + pr.size * anchorMin_;
    const Vector2 anchorMaxPoint = pr.min + pr.size * anchorMax_;
    // Between separated anchors the reference point lies at the pivot's fraction: anchors at 0 and
    // 1000 with pivot 0.5 give 500.
    const Vector2 local = Lerp(anchorMinPoint, anchorMaxPoint, pivot_) + anchoredPosition_;
    return {parent.ToWorld(local), parent.scale * localScale_, {size * pivot_ * -1.f, size}};
}

RectGeometry RectTransform::Geometry() const { return GeometryUnder(ParentGeometry()); }

void RectTransform::SetWorldPosition(Vector2 world) {
    const RectGeometry parent = ParentGeometry();
    const Vector2 wanted = parent.ToLocal(world);
    const Vector2 now = parent.ToLocal(GeometryUnder(parent).origin);
    // Moving by the difference, in parent units, leaves anchors and pivot untouched.
    anchoredPosition_ = anchoredPosition_ + (wanted - now);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // In a parent 1000 wide with anchors 0 and 1, a size of 300 needs a delta of -700.
    sizeDelta_[axis] = size - ParentSize()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.f : 0.f;
    anchorMin_[axis] = anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // For the top edge, inset 12, size 144 and pivot 0.5 give -12 - 72 = -84, which puts the upper
    // side at -12.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
}

void RectTransform::DriveAsRoot(Vector2 center, float scale, Vector2 size) {
    drivenAsRoot_ = true;
    // The origin is the rectangle's middle here, whatever pivot_ says.
    rootGeometry_ = {center, {scale, scale}, {size * -0.5f, size}};
}

}  // namespace engine
