#pragma once
#include "engine/core/Clock.h"

namespace engine {

// A clock that moves only when told to: deterministic frames for tests and scripted runs.
// With a step set, the frame loop advances it by that step before every frame.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double stepPerFrame = 1.0 / 60.0) : step_(stepPerFrame) {}
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    double Step() const { return step_; }
    void SetStep(double seconds) { step_ = seconds; }

private:
    double now_ = 0;
    double step_;
};

}  // namespace engine
