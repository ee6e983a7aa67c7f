/*
 * Runs a placement callback at once, then again from the layout pass when the compared positions
 * or sizes differ.
 */
#include "game/UI/Components/TargetFollower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::Vector2 ParentSize(const engine::GameObject* object) {
    // Without a parent rectangle the size counts as zero.
    const engine::RectTransform* parent = object->Parent() ? engine::RectTransform::Of(object->Parent()) : nullptr;
    return parent ? parent->Size() : engine::Vector2{};
}

}  // namespace

void TargetFollower::Follow(engine::RectTransform* target, Placement place) {
    target_ = target;
    place_ = std::move(place);
    if (target && place_) Place(*target);
}

void TargetFollower::ArrangeLayout() {
    UiBehaviour::ArrangeLayout();
    engine::RectTransform* target = target_.Get();
    if (!target || !place_) return;
    const engine::Vector2 at = target->WorldPosition(), size = ParentSize(gameObject());
    // Compares exact values; a target that only changes its own size does not trigger a new
    // placement.
    if (at.x != targetAt_.x || at.y != targetAt_.y || size.x != parentSize_.x || size.y != parentSize_.y) Place(*target);
}

void TargetFollower::Place(engine::RectTransform& target) {
    // Recorded before the callback, so a move the callback itself causes is noticed at the next
    // layout.
    targetAt_ = target.WorldPosition();
    parentSize_ = ParentSize(gameObject());
    place_(target);
}

}  // namespace game
