/*
 * Gives the time in seconds on a monotonic clock, counted from this object's construction, so a
 * later reading is not smaller than an earlier one.
 */
#pragma once
#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// The steady wall clock.
class SystemClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
