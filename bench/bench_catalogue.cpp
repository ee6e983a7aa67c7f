// The level catalogue over the cooked content (build/assets, 1024x768 PNG pictures), from a cold
// cache each time:
//   BM_OpenLevel      opening one level: both pictures loaded, decoded and waited for.
//   BM_FetchPageCold  one selector page of six levels: twelve pictures, all started before the first
//                     wait. Goal: well under six times BM_OpenLevel, the decodes running side by side.
//   BM_SelectorPage   the level selector showing one page from a cold cache: the page fetched and its
//                     six cards made with their pictures, numbers and played marks (the selector's own
//                     work on top of BM_FetchPageCold).
// The argument is the asset store's worker-thread count.
#include <benchmark/benchmark.h>

#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Scenes/LevelSelectorPanelTemplate.h"
#include "game/UI/Panels/LevelSelectorPanel.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {

// One engine run with the cooked content's tables loaded and the main category selected.
struct CatalogueRun {
    explicit CatalogueRun(int workers) : store(Folder(), workers) {
        engine::BuiltinResources::SetRoot(Folder() + "/Resources");
        PinyinTagger::Instance()->Init();
        LubanManager::Instance()->LoadAllTablesSync();
        catalogue.ResourceManager().SetCategory(LubanManager::Instance()->MainCategory());
    }

    static std::string Folder() { return TANDLE_BINARY_DIR "/assets"; }

    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    engine::AssetStore store;
    ImageLevelManager& catalogue = *ImageLevelManager::Instance();
};

void BM_OpenLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    CatalogueRun run(static_cast<int>(state.range(0)));
    const auto& ids = run.catalogue.CurrentCategory()->LevelIds;
    std::size_t next = 0;
    for (auto _ : state) {
        run.catalogue.LoadLevel(ids[next++ % ids.size()], -1, std::nullopt);
        state.PauseTiming();
        run.catalogue.UnloadAllLevelImages();
        state.ResumeTiming();
    }
    state.counters["pictures"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenLevel)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchPageCold(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    CatalogueRun run(static_cast<int>(state.range(0)));
    const auto pages = run.catalogue.GetCategoryPageCount();
    std::int32_t page = 0;
    ImageLevelResourceManager::PageItems items;
    for (auto _ : state) {
        // Full pages only, so every iteration decodes twelve pictures.
        if (!run.catalogue.TryGetPageData(page++ % (pages - 1), items) || items.size() != 6)
            state.SkipWithError("the cooked main category has no full page");
        state.PauseTiming();
        run.catalogue.UnloadAllLevelImages();
        state.ResumeTiming();
    }
    state.counters["pictures"] = benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FetchPageCold)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectorPage(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    CatalogueRun run(static_cast<int>(state.range(0)));
    LevelSelectorPanel* panel = LevelSelectorPanelTemplate::Make(engine::GameObject::Create("Panels"));
    const auto& ids = run.catalogue.CurrentCategory()->LevelIds;
    std::size_t page = 0;
    for (auto _ : state) {
        // The selector opens on the current level's page; full pages only.
        state.PauseTiming();
        run.catalogue.UnloadAllLevelImages();
        run.catalogue.LoadLevel(ids[(page++ % (ids.size() / 6)) * 6], -1, std::nullopt);
        run.catalogue.UnloadAllLevelImages();
        state.ResumeTiming();
        panel->Setup();
    }
    state.counters["cards"] = benchmark::Counter(6.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelectorPage)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace game
