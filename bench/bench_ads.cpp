// The reward ad service's share of a frame while nothing is parked (its usual state): a frame with
// the started service on the built-in network, both videos loaded, against an empty frame.
#include <benchmark/benchmark.h>

#include "game/Managers/ADManager.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    for (auto _ : state) {
        clock.Advance(clock.Step());
        runtime.RunFrame();
    }
}

void BM_FrameWithIdleAdService(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    game::ADManager::Instance();
    for (int i = 0; i < 60; ++i) {  // started, both kinds loaded
        clock.Advance(clock.Step());
        runtime.RunFrame();
    }
    for (auto _ : state) {
        clock.Advance(clock.Step());
        runtime.RunFrame();
    }
    engine::Log::SetStderrEnabled(true);
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithIdleAdService);

}  // namespace
