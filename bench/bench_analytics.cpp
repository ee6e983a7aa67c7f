// The analytics outbox: capturing one level-completion event (handed to the delivery thread, which
// appends it to the outbox file), reading back an outbox of 1,000 events, and one of 100,000 (some
// 58 MiB), past what a delivery keeps, whose read is bounded by the cap rather than by the file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "game/DataTypes/TrackingData/EventCompleteLevelData.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace {

std::filesystem::path ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tandle-bench-analytics-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

engine::AnalyticsProperties CompletionProperties() {
    using namespace game::tracking::data;
    EventCompleteLevelData record;
    record.levelId = 42;
    record.exitType = ExitLevelType::Success;
    for (int i = 0; i < 7; ++i) record.behaviors.push_back(std::make_shared<SubmitAnswerData>(u"好酒不见"));
    record.behaviors.push_back(std::make_shared<GetHintData>(0, 1));
    return record.ToProperties();
}

void BM_CaptureCompleteLevel(benchmark::State& state) {
    const auto folder = ScratchFolder();
    {
        engine::OutboxAnalyticsClient client(folder);
        client.Start({});
        client.Register("app_name", std::string("TandleMobile"));
        const auto properties = CompletionProperties();
        for (auto _ : state) client.Capture("EventCompleteLevel", properties);
    }  // the delivery thread has stored everything and ended: nothing writes into the folder now
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CaptureCompleteLevel);

void BM_ReadOutboxOf1000Events(benchmark::State& state) {
    const auto folder = ScratchFolder();
    engine::OutboxAnalyticsClient client(folder);
    client.Start({});
    const auto properties = CompletionProperties();
    for (int i = 0; i < 1000; ++i) client.Capture("EventCompleteLevel", properties);
    client.WaitUntilStored();  // the delivery thread writes the outbox
    for (auto _ : state) benchmark::DoNotOptimize(client.Outbox().ReadAll());
    client.StopNow();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadOutboxOf1000Events)->Unit(benchmark::kMillisecond);

void BM_ReadOutboxOf100000Events(benchmark::State& state) {
    const auto folder = ScratchFolder();
    engine::AnalyticsOutbox outbox(folder / "outbox.jsonl");
    const std::string line =
        engine::AnalyticsOutbox::ToLine({"uuid", "EventCompleteLevel", CompletionProperties(), "2026-03-07T14:05:09.120Z"}) + "\n";
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += line;
    for (int i = 0; i < 100; ++i) outbox.AppendLines(lines);
    for (auto _ : state) benchmark::DoNotOptimize(outbox.ReadAll());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadOutboxOf100000Events)->Unit(benchmark::kMillisecond);

}  // namespace
