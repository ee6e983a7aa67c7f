// One frame over 10,000 objects, each with one component that overrides Update (and, for comparison,
// with components that do not). The figure per Update call is the frame time / 10,000.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Idle : public engine::Component {};

template <class C>
void FrameOver(benchmark::State& state) {
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("o")->AddComponent<C>();
    runtime.RunFrame();  // runs the Starts
    for (auto _ : state) {
        clock.Advance(clock.Step());
        runtime.RunFrame();
    }
    // Seconds per object per frame (shown with an SI prefix, e.g. 3.5n).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_FrameUpdateComponents(benchmark::State& state) { FrameOver<Ticker>(state); }
void BM_FrameIdleComponents(benchmark::State& state) { FrameOver<Idle>(state); }

BENCHMARK(BM_FrameUpdateComponents)->Arg(10000);
BENCHMARK(BM_FrameIdleComponents)->Arg(10000);

}  // namespace
