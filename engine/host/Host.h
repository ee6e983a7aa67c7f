#pragma once
// Host: what runs the frame loop of a Runtime until it is asked to quit or a frame limit is reached.
#include <cstdint>

namespace engine {

class Runtime;

struct RunLimits {
    std::uint64_t maxFrames = 0;  // 0: no limit
};

class Host {
public:
    virtual ~Host() = default;
    // Runs frames; returns the process exit code.
    virtual int Run(Runtime& runtime, const RunLimits& limits) = 0;
};

}  // namespace engine
