#pragma once
// Time: the frame clock of the current Runtime.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

class Time {
public:
    static std::uint64_t FrameCount() { return Runtime::Current().FrameCount(); }
    static double DeltaTime() { return Runtime::Current().DeltaTime(); }  // capped game delta
    static double GameTime() { return Runtime::Current().GameTime(); }    // sum of deltas
    static double RealtimeSinceStartup() { return Runtime::Current().RealtimeSinceStartup(); }
};

}  // namespace engine
