// Phrase input benchmarks: loading the shipped phrase table (time, and its size in memory as a
// counter), the candidates of whole inputs of up to 24 letters typed key by key, and the 99th
// percentile and the slowest of every key of such inputs typed from the first letter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/pinyin/PinyinDictionary.h"
#include "engine/text/Utf.h"

namespace {

// A text of the content folder, under the cap the game puts on its text resources; a benchmark of an
// empty table would measure nothing, so a file that cannot be read stops the program.
std::string ReadSource(const std::string& path) {
    const auto file = std::filesystem::path(TANDLE_SOURCE_DIR) / "content" / path;
    engine::RegularFileRead read = engine::ReadRegularFile(file, engine::BuiltinResources::MaxTextBytes);
    if (!read.Ok()) throw std::runtime_error(file.string() + " " + read.error);
    return std::move(read.bytes);
}

void BM_LoadPhraseTable(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::string text = ReadSource("phrases/phrases.txt");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto table = engine::PhraseTable::Parse(text, "phrases.txt");
        bytes = table.MemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadPhraseTable)->Unit(benchmark::kMillisecond);

// One key added to an input (its candidates made again), for inputs of up to 24 letters: whole
// syllables, initials only, mixed, and letters that split in many ways.
const engine::PinyinCandidates& Dictionary() {
    static const auto dictionary = engine::PinyinCandidates::From(
        engine::PinyinDictionary::Parse(engine::Utf8ToUtf16(ReadSource("dictionary/pinyin.txt"))), "pinyin.txt");
    return dictionary;
}

const engine::PhraseTable& Phrases() {
    static const auto phrases = engine::PhraseTable::Parse(ReadSource("phrases/phrases.txt"), "phrases.txt");
    return phrases;
}

void BM_CandidatesForOneMoreKey(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const auto& dictionary = Dictionary();
    const auto& phrases = Phrases();
    const std::string inputs[] = {"haojiubujianzhongguoren", "hjbjzgrhjbjzgrhjbjzgrhjb", "haojbjzhonggrxiangg",
                                  "xianxianxianxianxianxian", "shishishishishishishishi", "zhuangzhuangzhuangzhuang"};
    const std::string& keys = inputs[state.range(0)];
    engine::PinyinComposer composer(dictionary, 6, &phrases);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) composer.AddKey(keys[i]);
    for (auto _ : state) {
        composer.AddKey(keys.back());
        benchmark::DoNotOptimize(composer.CandidateCount());
        state.PauseTiming();
        composer.Backspace();
        state.ResumeTiming();
    }
    state.SetLabel(keys);
}
BENCHMARK(BM_CandidatesForOneMoreKey)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Every key of inputs typed from their first letter to their last (24 letters at most): full pinyin,
// initials, mixed, sentences; the counters are the 99th percentile and the slowest key in
// microseconds.
void BM_EveryKeyPercentile(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::string inputs[] = {"haojiubujianzhongguoren", "hjbjzgrhjbjzgrhjbjzgrhjb", "haojbjzhonggrxiangg",
                                  "xianxianxianxianxianxian", "zhuangzhuangzhuangzhuang", "nianniangaosheng",
                                  "chifanlemaduoshaoqian", "woainizhongguorenbukeqi", "jtlehjbjzgrdgnngfa",
                                  "shengrikuailexinnianhao", "xi'anxi'anxi'anxi'an", "aoeaoeaoeaoeaoeaoeaoeaoe"};
    std::vector<double> micros;
    for (auto _ : state) {
        for (const std::string& keys : inputs) {
            engine::PinyinComposer composer(Dictionary(), 6, &Phrases());
            for (const char key : keys) {
                const auto start = std::chrono::steady_clock::now();
                composer.AddKey(key);
                micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_EveryKeyPercentile)->Unit(benchmark::kMillisecond);

}  // namespace
