#pragma once
// DeliveryFixture: an analytics delivery over a scratch outbox, a BatchServer on 127.0.0.1 and a
// clock the test moves. Events are named by number: uuid "uuid-7" for event 7.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/BatchServer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/analytics/AnalyticsDelivery.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "save/SaveTestFolder.h"

// A fake clock that the delivery thread may read while the test moves it.
class ManualClock final : public engine::Clock {
public:
    double Now() const override { return now_.load(); }
    void Advance(double seconds) { now_.store(now_.load() + seconds); }

private:
    std::atomic<double> now_ = 0;
};

class DeliveryFixture : public ::testing::Test {
protected:
    // 47 characters, the service's key form; it must never show in a log line.
    static constexpr const char* Key = "phc_0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";

    DeliveryFixture() { engine::Log::SetStderrEnabled(false); }
    ~DeliveryFixture() override {
        delivery.reset();
        engine::Log::SetStderrEnabled(true);
    }

    engine::DeliveryTarget Target() const { return {server.Host() + "/batch/", Key}; }

    void Start(std::optional<engine::DeliveryTarget> target, std::size_t maxEvents = engine::DeliveryQueue::MaxEvents) {
        delivery.reset();
        delivery = std::make_unique<engine::AnalyticsDelivery>(File(), std::move(target), clock, maxEvents);
    }

    static engine::OutboxEvent Event(int number) {
        return {"uuid-" + std::to_string(number), "EventEnterLevel", {{"level_id", std::int64_t{number}}, {"source", std::string("主线")}, {"distinct_id", std::string("d-1")}}, "2026-03-07T14:05:09.120Z"};
    }
    static std::vector<std::string> Uuids(int from, int count) {
        std::vector<std::string> uuids;
        for (int i = from; i < from + count; ++i) uuids.push_back("uuid-" + std::to_string(i));
        return uuids;
    }

    // Hands events from..from+count-1 over and waits until the thread has done what is due.
    void Enqueue(int from, int count) {
        for (int i = from; i < from + count; ++i) delivery->Enqueue(Event(i));
        delivery->WaitUntilIdle();
    }
    void Advance(double seconds) {
        clock.Advance(seconds);
        delivery->Wake();
        delivery->WaitUntilIdle();
    }

    struct StopTimes {
        double onTheClock;  // how far the fake clock moved while Stop ran
        std::chrono::steady_clock::duration real;
    };
    // Stops the delivery while another thread moves the clock on by 10 ms a step, as fast as it can.
    StopTimes StopWhileTheClockRuns(std::chrono::milliseconds bound = engine::AnalyticsDelivery::QuitBound) {
        std::atomic<bool> stopped = false;
        std::thread ticking([&] {
            for (; !stopped; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
                clock.Advance(0.01);
                delivery->Wake();
            }
        });
        const double from = clock.Now();
        const auto started = std::chrono::steady_clock::now();
        delivery->Stop(bound);
        const StopTimes times{clock.Now() - from, std::chrono::steady_clock::now() - started};
        stopped = true;
        ticking.join();
        return times;
    }

    std::filesystem::path File() const { return folder.Path() / "analytics" / "outbox.jsonl"; }
    std::vector<std::string> OutboxUuids() const {
        std::vector<std::string> uuids;
        for (const auto& event : engine::AnalyticsOutbox(File()).ReadAll()) uuids.push_back(event.uuid);
        return uuids;
    }
    bool KeyLogged() const { return log.Contains(Key); }

    SaveTestFolder folder;
    BatchServer server;
    ManualClock clock;
    engine::LogCapture log;
    std::unique_ptr<engine::AnalyticsDelivery> delivery;
};
