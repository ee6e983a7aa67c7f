// Pinyin benchmarks: scoring one four-character guess, and loading the shipped dictionary.
#include <benchmark/benchmark.h>

#include "game/Utils/PinyinHelper.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
const std::string ShippedResources = std::string(TANDLE_BINARY_DIR) + "/assets/Resources";

void LoadShippedDictionary() {
    // The root is set before Init, so whatever Init reads through BuiltinResources comes from the
    // folder of the build.
    engine::BuiltinResources::SetRoot(ShippedResources);
    PinyinTagger::Instance()->Init();
}

// 好久不见 against 九号不见: every pass has work (same place, readings elsewhere in both kinds).
void BM_ScoreFourCharacterGuess(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    LoadShippedDictionary();
    // SkipWithError, called ahead of the loop, makes the loop below run zero times, so no time is
    // reported for an empty dictionary.
    if (!PinyinTagger::Instance()->IsReady()) state.SkipWithError("the shipped dictionary is not built");
    // Built outside the loop, so these allocations are not timed. Against the guess, 不 and 见 stand
    // in the same place, while 九 shares jiu3 with 久 one place later and 号 shares the syllable hao
    // with 好 one place earlier.
    const std::vector<CharacterWithPinyin> answer{
        {u'好', std::make_shared<const Pinyin>(u"hao3")},
        {u'久', std::make_shared<const Pinyin>(u"jiu3")},
        {u'不', std::make_shared<const Pinyin>(u"bu4")},
        {u'见', std::make_shared<const Pinyin>(u"jian4")},
    };
    for (auto _ : state) benchmark::DoNotOptimize(PinyinHelper::GetGuessHitResults(u"九号不见", answer));
}
BENCHMARK(BM_ScoreFourCharacterGuess);

void BM_LoadShippedDictionary(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    // The clock and Runtime are made once and shared by the rounds, so their setup stays out of
    // the time.
    for (auto _ : state) {
        LoadShippedDictionary();
        if (!PinyinTagger::Instance()->IsReady()) state.SkipWithError("the shipped dictionary is not built");
    }
}
BENCHMARK(BM_LoadShippedDictionary)->Unit(benchmark::kMillisecond);
}  // namespace

}  // namespace game
