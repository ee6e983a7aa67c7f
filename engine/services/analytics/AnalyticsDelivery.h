#pragma once
// AnalyticsDelivery: the background thread between the game and the analytics service. The main
// thread only hands events over (Enqueue: a lock and a move, never the disk or the network); the
// thread appends them to the outbox, and, with a target, sends the outbox's events in batches: as soon
// as 20 wait, every 10 s whatever waits, and on Stop, which is bounded (3 s in the game) and leaves
// what was not delivered in the outbox for the next start, where it goes out first. Failed batches
// are retried after DeliveryBackoff's waits; refused ones are dropped.
//
// While another program holds the outbox (OutboxLock), this run neither appends to it nor rewrites
// it: its events go to a side outbox of its own (SideOutboxes), delivered from there like the outbox,
// and what is left in it at the end is moved into the outbox by the next delivery that holds it.
//
// Time for batching, back-off and Stop's bound is read from the clock (which must be safe to read
// from any thread); a test that moves a fake clock calls Wake so the thread (and Stop) look again.
// Stop's bound holds twice over: a batch sent while stopping may take only what is left of it, and
// at its end a batch still under way is interrupted.
//
// Abandon ends a delivery without waiting for its thread (the main thread of the browser build must
// never block on one): the thread ends on its own, deletes its outbox and then the delivery itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/BatchSender.h"
#include "engine/services/analytics/DeliveryQueue.h"
#include "engine/services/analytics/OutboxLock.h"
#include "engine/services/analytics/SideOutboxes.h"

namespace engine {

class AnalyticsDelivery {
public:
    static constexpr std::size_t FlushAt = 20;          // waiting events that send at once
    static constexpr double FlushIntervalSeconds = 10;  // and the period that sends the rest
    static constexpr std::chrono::milliseconds QuitBound{3000};

    // Without a target the events are only kept in the outbox.
    AnalyticsDelivery(std::filesystem::path outboxFile, std::optional<DeliveryTarget> target, const Clock& clock,
                      std::size_t maxEvents = DeliveryQueue::MaxEvents);
    ~AnalyticsDelivery();  // Stop(QuitBound) unless stopped
    AnalyticsDelivery(const AnalyticsDelivery&) = delete;
    AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

    void Enqueue(OutboxEvent event);
    void Wake();           // the clock moved: look again at what is due
    void WaitUntilIdle();  // until every handed event is stored and nothing is due now (tests, tools)
    // Sends what it can within `bound` on the clock, stores every handed event, and ends the thread
    // (after the bound, once it has finished storing). A bound of 0 sends nothing more.
    void Stop(std::chrono::milliseconds bound = QuitBound);

    std::size_t Waiting() const;  // events handed over or stored, and not yet delivered

    // Analytics switched off: nothing more is sent or stored (events not yet stored are dropped), a
    // batch under way is interrupted, and the thread, once it ends, deletes the outbox it used and the
    // delivery. Returns at once, waiting for nothing. The clock must outlive the thread
    // (WaitForAbandoned).
    static void Abandon(std::unique_ptr<AnalyticsDelivery> delivery);
    // Until every abandoned delivery has ended (quitting; a new delivery waits so before it claims
    // an outbox, which an ending one may still hold).
    static void WaitForAbandoned();

private:
    void Run();
    // True when a batch went out; `stopAt` is the clock's time by which Stop wants the thread done.
    bool SendIfDue(std::optional<double> stopAt);
    void StoreHanded(std::unique_lock<std::mutex>& lock);
    void MergeEndedSideOutboxes();
    void DeleteOutbox();  // abandoned: the outbox or side outbox this run used
    std::chrono::steady_clock::duration UntilNextDue() const;

    OutboxLock lock_;           // keeps tandle-cli analytics flush off this outbox
    SideOutboxes::Claim side_;  // while another program holds the outbox: this run's own instead
    AnalyticsOutbox outbox_;    // the outbox, or the side outbox
    DeliveryQueue queue_;
    std::optional<BatchSender> sender_;
    const Clock& clock_;
    DeliveryBackoff backoff_;
    double nextFlushAt_ = 0;
    std::optional<double> retryAt_;
    bool draining_ = false;  // a period is up: send until the queue is empty
    std::atomic<std::size_t> waiting_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idleChanged_;
    std::deque<OutboxEvent> handed_;
    std::size_t maxHanded_;
    bool woken_ = false;
    bool idle_ = false;
    bool stopping_ = false;
    double stopAt_ = 0;  // the clock's time when Stop's bound ends
    bool finished_ = false;
    std::atomic<bool> cancelled_ = false;
    std::unique_ptr<AnalyticsDelivery> self_;  // abandoned: the thread deletes the delivery at its end
    std::thread thread_;
};

}  // namespace engine
