#pragma once
#include "engine/host/Host.h"

namespace engine {

class FakeClock;

// Runs frames with no input and no drawing. With a fake clock, advances it by its step each frame.
class NullHost final : public Host {
public:
    explicit NullHost(FakeClock* clock = nullptr) : clock_(clock) {}
    int Run(Runtime& runtime, const RunLimits& limits) override;

private:
    FakeClock* clock_;
};

}  // namespace engine
