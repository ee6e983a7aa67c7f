// LubanManager::LoadAllTablesSync over the cooked content: reading the three table files through the
// asset store, parsing them and building every level record of both categories. Goal: under 5 ms.
// Uses the game's asset folder as the build cooks it (build/assets).
#include <benchmark/benchmark.h>

#include "game/Managers/LubanManager.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {

void BM_LoadAllTablesSync(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    const std::string folder = TANDLE_BINARY_DIR "/assets";
    engine::BuiltinResources::SetRoot(folder + "/Resources");
    PinyinTagger::Instance()->Init();
    engine::AssetStore store(folder);
    auto& luban = *LubanManager::Instance();
    for (auto _ : state) {
        luban.LoadAllTablesSync();
        benchmark::DoNotOptimize(luban.MainCategory()->Levels.data());
    }
    state.counters["main_levels"] = static_cast<double>(luban.MainCategory()->Levels.size());
    state.counters["test_levels"] = static_cast<double>(luban.TestCategory()->Levels.size());
    state.SetLabel(folder);
}
BENCHMARK(BM_LoadAllTablesSync)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace game
