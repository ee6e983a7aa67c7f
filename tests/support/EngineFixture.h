#pragma once
// A fresh engine run per test on a fake clock (1/60 s per frame), with a log capture.
#include <gtest/gtest.h>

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

    engine::LogCapture log;
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
};
