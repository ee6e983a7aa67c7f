// Analytics capture: what handing one event to the client costs the main thread while the delivery
// thread stores and sends batches to a server on 127.0.0.1, a load run of 100,000 events captured
// as fast as possible, each acknowledged by the server exactly once, with the memory it took, and
// one full batch sent to the capture endpoint, whose answer is read per event.
//
// Both keep the outbox under its bound of 10,000 events: past 8,000 waiting, the capturing loop
// waits (outside the measured time) until the delivery is down to 2,000; the bound would otherwise
// drop the oldest events by design.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <thread>

#include "analytics/BatchServer.h"
#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsEndpoint.h"
#include "engine/services/analytics/BatchSender.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace {

constexpr const char* Key = "phc_0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
constexpr std::size_t PauseAbove = 8000;
constexpr std::size_t ResumeBelow = 2000;

// The properties of a level completion, the largest event the game sends.
const engine::AnalyticsProperties CompleteLevel = {
    {"level_id", std::int64_t{12}}, {"level_count", std::int64_t{0}}, {"time_length", std::int64_t{95}}, {"submit_times", std::int64_t{3}}, {"result", std::string("success")}, {"hint_times", std::int64_t{1}}, {"log", std::string("submit:好酒不见|hint:pinyin1|submit:好久不见")}, {"room_id", std::string()}, {"player_count", std::int64_t{1}}, {"finish_ranking", std::int64_t{1}}, {"countdown_seconds", std::int64_t{0}}, {"countdown_remain", std::int64_t{0}}};

// A scratch data folder for one run, removed afterwards.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandle-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

struct Rig {
    Rig() : server(false) {
        engine::Log::SetStderrEnabled(false);
        client.Start({Key, server.Host()});
        client.Register("app_name", std::string("TandleMobile"));
        client.Register("platform", std::string("taptap"));
        client.Register("system", std::string("Linux"));
        client.Register("version", std::string("0.1.0"));
    }
    ~Rig() { engine::Log::SetStderrEnabled(true); }

    // Waits, unmeasured, while the delivery is far behind; true when it waited.
    bool Throttle() {
        if (client.Delivery()->Waiting() < PauseAbove) return false;
        while (client.Delivery()->Waiting() > ResumeBelow) std::this_thread::sleep_for(std::chrono::microseconds(200));
        return true;
    }
    void WaitUntilDelivered() {
        while (client.Delivery()->Waiting() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ScratchFolder folder;
    BatchServer server;
    engine::OutboxAnalyticsClient client{folder.path / "analytics"};
};

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Capture(benchmark::State& state) {
    Rig rig;
    std::size_t captured = 0;
    for (auto _ : state) {
        rig.client.Capture("EventCompleteLevel", CompleteLevel);
        if (++captured % 1000 == 0 && rig.client.Delivery()->Waiting() >= PauseAbove) {
            state.PauseTiming();
            rig.Throttle();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// A fixed count: the measured time is short, but the delivery of what was captured sets the pace.
BENCHMARK(BM_Capture)->Iterations(100000);

// 100,000 captures; the time reported is that of the captures alone.
void BM_HundredThousandEventsAcknowledgedOnce(benchmark::State& state) {
    constexpr int Events = 100000;
    for (auto _ : state) {
        Rig rig;
        const double memoryBefore = PeakMemoryMegabytes();
        std::chrono::steady_clock::duration capturing{};
        const auto started = std::chrono::steady_clock::now();
        int pauses = 0;
        for (int i = 0; i < Events; ++i) {
            const auto before = std::chrono::steady_clock::now();
            rig.client.Capture("EventCompleteLevel", CompleteLevel);
            capturing += std::chrono::steady_clock::now() - before;
            if (i % 1000 == 999) pauses += rig.Throttle();
        }
        rig.WaitUntilDelivered();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const auto acknowledged = rig.server.Acknowledged();
        int repeated = 0;
        for (const auto& [uuid, times] : acknowledged) repeated += times - 1;
        state.SetIterationTime(std::chrono::duration<double>(capturing).count());
        state.counters["us_per_capture"] = std::chrono::duration<double, std::micro>(capturing).count() / Events;
        state.counters["acknowledged"] = static_cast<double>(acknowledged.size());
        state.counters["acknowledged_twice"] = repeated;
        state.counters["requests"] = static_cast<double>(rig.server.Requests().size());
        state.counters["throttle_pauses"] = pauses;
        state.counters["seconds_to_deliver_all"] = seconds;
        state.counters["peak_rss_MB"] = PeakMemoryMegabytes();
        state.counters["rss_growth_MB"] = PeakMemoryMegabytes() - memoryBefore;
        if (acknowledged.size() != Events || repeated) {
            std::fprintf(stderr, "acknowledged %zu of %d, %d twice\n", acknowledged.size(), Events, repeated);
            state.SkipWithError("not every event acknowledged exactly once");
        }
    }
}
BENCHMARK(BM_HundredThousandEventsAcknowledgedOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One batch of 100 level completions to the capture endpoint, answered with a result for each: the
// sender's work on a batch (the body, gzip, the answer matched to each event) and the loopback trip.
void BM_CaptureEndpointBatch(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    ScratchFolder folder;
    BatchServer server(false);
    engine::AnalyticsOutbox outbox(folder.path / "outbox.jsonl");
    engine::DeliveryQueue queue(outbox);
    std::string error;
    const auto url = engine::AnalyticsEndpoint::BatchUrl(server.Host(), error, engine::AnalyticsEndpointKind::Capture);
    engine::BatchSender sender(queue, {*url, Key, engine::AnalyticsEndpointKind::Capture, false});
    std::deque<engine::OutboxEvent> events;
    nlohmann::json results = nlohmann::json::object();
    for (std::size_t i = 0; i < engine::BatchSender::MaxBatchEvents; ++i) {
        engine::OutboxEvent event{"uuid-" + std::to_string(i), "EventCompleteLevel", CompleteLevel, "2026-03-07T14:05:09.120Z"};
        event.properties.emplace_back("distinct_id", std::string("d-1"));
        results[event.uuid] = {{"result", "ok"}};
        events.push_back(std::move(event));
    }
    const std::string answer = nlohmann::json{{"results", results}}.dump();
    for (auto _ : state) {
        state.PauseTiming();
        queue.Store(events);
        server.Script({AnswerWithBody(200, answer)});
        state.ResumeTiming();
        if (sender.SendFront().verdict != engine::BatchVerdict::Delivered) state.SkipWithError("the batch was not delivered");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(engine::BatchSender::MaxBatchEvents));
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_CaptureEndpointBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
