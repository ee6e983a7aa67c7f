#pragma once
// OutboxAnalyticsClient: the analytics client that keeps every event in the local outbox
// (<folder>/outbox.jsonl) for a later delivery. Each event gets a uuid, a UTC timestamp, the
// registered properties and the installation's anonymous distinct_id, made once and kept in
// <folder>/distinct_id. It needs no project key.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/analytics/AnalyticsClient.h"
#include "engine/services/analytics/AnalyticsOutbox.h"

namespace engine {

class OutboxAnalyticsClient final : public AnalyticsClient {
public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* OutboxFileName = "outbox.jsonl";
    static constexpr const char* DistinctIdFileName = "distinct_id";

    explicit OutboxAnalyticsClient(std::filesystem::path folder, UtcClock now = &std::chrono::system_clock::now);

    void Start(const AnalyticsConfig& config) override;   // reads or makes the distinct_id
    void Register(const std::string& name, AnalyticsValue value) override;
    void Capture(const std::string& event, const AnalyticsProperties& properties) override;

    const std::string& DistinctId() const { return distinctId_; }
    AnalyticsOutbox& Outbox() { return outbox_; }

    static std::string NewUuid();   // a random (version 4) uuid
    static std::string IsoTimestamp(std::chrono::system_clock::time_point time);   // "2026-03-07T14:05:09.120Z"

private:
    std::string LoadOrMakeDistinctId() const;

    std::filesystem::path folder_;
    UtcClock now_;
    AnalyticsOutbox outbox_;
    AnalyticsProperties superProperties_;
    std::string distinctId_;
};

}  // namespace engine
