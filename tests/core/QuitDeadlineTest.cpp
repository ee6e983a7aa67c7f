// The quit deadline: a quit signal asks the runtime to quit, and a quit that is still not over when
// the budget is used up (a worker that never comes back) ends the process.
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"
#include "engine/host/QuitDeadline.h"

namespace {

using namespace std::chrono_literals;

void WaitForQuitRequest(const engine::Runtime& runtime) {
    for (int i = 0; i < 2000 && !runtime.QuitRequested(); ++i) std::this_thread::sleep_for(5ms);
}

TEST(QuitDeadlineTest, ASignalAsksTheRuntimeToQuitAndAQuitWithinTheBudgetEndsNormally) {
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    {
        engine::QuitDeadline deadline(runtime, 60s);
        std::raise(SIGTERM);
        WaitForQuitRequest(runtime);
        EXPECT_TRUE(runtime.QuitRequested());
    }
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);  // the system's again
}

TEST(QuitDeadlineDeathTest, AQuitStuckPastTheBudgetEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto stuckAfterSignal = [] {
        engine::FakeClock clock;
        engine::Runtime runtime(clock);
        engine::QuitDeadline deadline(runtime, 200ms);
        std::raise(SIGTERM);
        WaitForQuitRequest(runtime);
        for (;;) std::this_thread::sleep_for(1s);  // a join that never returns
    };
    EXPECT_EXIT(stuckAfterSignal(), testing::ExitedWithCode(1), "Quitting took longer than 200 ms");
    const auto stuckAfterTheLoop = [] {
        engine::FakeClock clock;
        engine::Runtime runtime(clock);
        engine::QuitDeadline deadline(runtime, 200ms);
        deadline.Arm();
        for (;;) std::this_thread::sleep_for(1s);
    };
    EXPECT_EXIT(stuckAfterTheLoop(), testing::ExitedWithCode(1), "Quitting took longer than 200 ms");
}

}  // namespace
