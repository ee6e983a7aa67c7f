#pragma once
// A fresh engine run per test on a fake clock (1/60 s per frame), with a log capture.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { engine::Log::SetStderrEnabled(false); }
    ~EngineFixture() override { engine::Log::SetStderrEnabled(true); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(clock.Step());
            runtime.RunFrame();
        }
    }

    // Runs frames until `done` holds (loads finish on worker threads); false if it never does.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    engine::LogCapture log;
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
};
