#pragma once
// HostOptions: what the drawing hosts are asked to do besides running frames.
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

class FakeClock;

struct HostOptions {
    std::string screenshotPath;   // a PNG of the last frame, written when the run ends
    std::string scriptPath;       // an automation script to play (the run ends with it)
    std::string frameLogPath;     // a frame-time record, one line per frame (FrameLog)
    Vector2 size{540, 960};       // the window's first size, the offscreen surface's size
    FakeClock* clock = nullptr;   // when set: advanced by its step every frame, and frames are not paced
};

}  // namespace engine
