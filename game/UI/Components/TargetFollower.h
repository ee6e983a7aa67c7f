#pragma once
// TargetFollower: keeps an object placed from another object's rectangle (an explanation beside the
// box it explains) in place when the screen changes: in each frame's layout, once what stands before
// it is laid out, it calls its placement again if the target has moved on the screen or its own
// parent has changed size (a resized window, a turned phone).
#include <functional>

#include "engine/ui/UiBehaviour.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class TargetFollower : public engine::UiBehaviour {
public:
    using Placement = std::function<void(const engine::RectTransform& target)>;
    // Places the object now and again whenever the target or the parent moves; an empty target stops it.
    void Follow(engine::RectTransform* target, Placement place);

protected:
    void ArrangeLayout() override;

private:
    void Place(engine::RectTransform& target);

    engine::ObjectRef<engine::RectTransform> target_;
    Placement place_;
    engine::Vector2 targetAt_;  // the target's pivot on the screen when last placed
    engine::Vector2 parentSize_;
};

}  // namespace game
