#pragma once
// BatchSender: sends the front of a delivery queue as one batch,
//   POST {host}/batch/  {"api_key": KEY, "batch": [event, ...], "sent_at": "...Z"}
// where each event is its outbox object (uuid, event, properties with distinct_id, timestamp), so the
// service can drop an event it already has after a retry. A delivered batch leaves the queue; a
// refused one too, with one error line (the key is never in it).
#include <chrono>
#include <cstddef>
#include <string>

#include "engine/services/analytics/DeliveryBackoff.h"
#include "engine/services/analytics/DeliveryQueue.h"
#include "engine/services/analytics/HttpBatchTransport.h"

namespace engine {

struct DeliveryTarget {
    std::string batchUrl;     // AnalyticsEndpoint::BatchUrl of the service address
    std::string projectKey;   // a secret
};

struct BatchResult {
    BatchVerdict verdict = BatchVerdict::Retry;
    HttpOutcome outcome;
    std::size_t events = 0;   // in the batch
};

class BatchSender {
public:
    static constexpr std::size_t MaxBatchEvents = 100;

    BatchSender(DeliveryQueue& queue, DeliveryTarget target) : queue_(queue), target_(std::move(target)) {}

    // Nothing to do on an empty queue. A batch without an answer within `limit` stays at the front.
    BatchResult SendFront(std::chrono::milliseconds limit = HttpBatchTransport::RequestLimit);
    void Interrupt() { transport_.Interrupt(); }   // any thread: the call in progress ends now

    const DeliveryTarget& Target() const { return target_; }

private:
    std::string Body(std::size_t events) const;

    DeliveryQueue& queue_;
    DeliveryTarget target_;
    HttpBatchTransport transport_;
};

}  // namespace engine
