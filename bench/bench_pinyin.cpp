// Pinyin benchmarks: scoring one four-character guess (into a kept vector, counting allocations; the
// verdicts themselves make none, the polyphones' lookup in the phrase table does), and loading the
// shipped dictionary from its file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/Utils/PinyinHelper.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/text/Utf.h"

namespace {
std::atomic<std::size_t> allocations{0};   // every operator new of the program, counted
}  // namespace

// The counting operator new hands out malloc's memory, so its deletes free it: GCC cannot see the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace game {

namespace {
const std::string ShippedResources = std::string(TANDLE_BINARY_DIR) + "/assets/Resources";

void LoadShippedDictionary() {
    engine::BuiltinResources::SetRoot(ShippedResources);
    engine::PhraseTable::SetSharedSource("Pinyin/phrases");   // the polyphones' readings in the word, as the game has them
    PinyinTagger::Instance()->Init();
}

// 好久不见 against 九号不见: every pass has work (same place, readings elsewhere in both kinds).
void BM_ScoreFourCharacterGuess(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    LoadShippedDictionary();
    if (!PinyinTagger::Instance()->IsReady()) state.SkipWithError("the shipped dictionary is not built");
    const std::vector<CharacterWithPinyin> answer{
        {u'好', std::make_shared<const Pinyin>(u"hao3")},
        {u'久', std::make_shared<const Pinyin>(u"jiu3")},
        {u'不', std::make_shared<const Pinyin>(u"bu4")},
        {u'见', std::make_shared<const Pinyin>(u"jian4")},
    };
    std::vector<CharacterHitResult> results;
    PinyinHelper::Score(u"九号不见", answer, results);   // the kept readings and the vectors' room made once
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        PinyinHelper::Score(u"九号不见", answer, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ScoreFourCharacterGuess);

// A real load each time: the file read and parsed (the shared copy would answer from its cache).
void BM_LoadShippedDictionary(benchmark::State& state) {
    engine::BuiltinResources::SetRoot(ShippedResources);
    for (auto _ : state) {
        const auto text = engine::BuiltinResources::LoadText(PinyinTagger::PinyinDataPath);
        if (!text) {
            state.SkipWithError("the shipped dictionary is not built");
            return;
        }
        benchmark::DoNotOptimize(engine::PinyinDictionary::Parse(engine::Utf8ToUtf16(*text)).Size());
    }
}
BENCHMARK(BM_LoadShippedDictionary)->Unit(benchmark::kMillisecond);
}  // namespace

}  // namespace game
