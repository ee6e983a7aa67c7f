/*
 * Turns changes of enabled state and activity into Awake, OnEnable and OnDisable calls, and runs
 * routines through the current Runtime's scheduler. RunAwake has to precede RefreshLive, which
 * treats a component that has not awoken as not live.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Component::RunAwake() {
    if (awoken_ || IsDestroyed()) return;
    // Set first, so a nested call cannot run Awake twice.
    awoken_ = true;
    Awake();
}

void Component::RefreshLive() {
    const bool live = awoken_ && enabled_ && !IsDestroyed() && gameObject_->ActiveInHierarchy() &&
                      !gameObject_->IsDestroyed();
    if (live == live_) return;
    // Stored before the callback, so OnEnable can already start routines and a nested refresh
    // compares with the new state.
    live_ = live;
    if (live) OnEnable();
    else OnDisable();
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!live_) {
        Log::Warning("Routine not started: {} is inactive", Name());
        return 0;
    }
    Runtime& rt = Runtime::Current();
    return rt.Routines().Start(this, std::move(routine), rt.FrameCount());
}

void Component::StopCoroutine(RoutineId id) { Runtime::Current().Routines().Stop(id); }

void Component::StopAllCoroutines() { Runtime::Current().Routines().StopAll(this); }

}  // namespace engine
