#pragma once
// Clock: where the frame loop reads the time. Seconds since the clock was made.
namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

}  // namespace engine
