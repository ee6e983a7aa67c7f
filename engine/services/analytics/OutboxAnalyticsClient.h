#pragma once
// OutboxAnalyticsClient: the analytics client that keeps every event in the local outbox
// (<folder>/outbox.jsonl) and, given a project key and a service address, delivers it from there
// (AnalyticsDelivery, on a thread of its own). Each event gets a uuid, a UTC timestamp, the
// registered properties and the installation's anonymous distinct_id, made once and kept in
// <folder>/distinct_id. Without a key the events stay in the outbox.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/services/analytics/AnalyticsClient.h"
#include "engine/services/analytics/AnalyticsDelivery.h"
#include "engine/services/analytics/AnalyticsOutbox.h"

namespace engine {

class OutboxAnalyticsClient final : public AnalyticsClient {
public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* OutboxFileName = "outbox.jsonl";
    static constexpr const char* DistinctIdFileName = "distinct_id";

    // `deliveryClock` times batching and back-off (the steady clock when none is given); it must
    // outlive an abandoned delivery's thread (AnalyticsDelivery::WaitForAbandoned).
    explicit OutboxAnalyticsClient(std::filesystem::path folder, UtcClock now = &std::chrono::system_clock::now,
                                   const Clock* deliveryClock = nullptr);

    // Reads or makes the distinct_id and starts the delivery (to the service when the key and the
    // address are usable; why not is logged once).
    void Start(const AnalyticsConfig& config) override;
    void Register(const std::string& name, AnalyticsValue value) override;
    void Capture(const std::string& event, const AnalyticsProperties& properties) override;
    void WaitUntilStored() override;
    void StopNow() override;  // abandons the delivery: returns at once, its thread ends on its own

    // The delivery started by Start (tests look into it); nullptr before.
    AnalyticsDelivery* Delivery() { return delivery_.get(); }
    // The delivery target of a configuration; nothing, logged, when events must stay in the outbox.
    static std::optional<DeliveryTarget> TargetOf(const AnalyticsConfig& config);
    // Deletes the outbox of this folder and the side outboxes of ended runs (analytics switched off);
    // the distinct_id stays. False, logged, when an outbox is still there.
    static bool DeleteOutbox(const std::filesystem::path& folder);

    const std::string& DistinctId() const { return distinctId_; }
    AnalyticsOutbox& Outbox() { return outbox_; }

    static std::string NewUuid();                                                 // a random (version 4) uuid
    static std::string IsoTimestamp(std::chrono::system_clock::time_point time);  // "2026-03-07T14:05:09.120Z"

private:
    std::string LoadOrMakeDistinctId() const;

    std::filesystem::path folder_;
    UtcClock now_;
    AnalyticsOutbox outbox_;
    AnalyticsProperties superProperties_;
    std::string distinctId_;
    const Clock& deliveryClock_;
    bool stopped_ = false;                         // StopNow: later events are dropped
    std::unique_ptr<AnalyticsDelivery> delivery_;  // last: it stops before the rest goes
};

}  // namespace engine
