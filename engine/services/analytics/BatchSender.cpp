/*
 * Posts the oldest events of the queue as one JSON request, judges the answer, and removes the
 * batch unless it is to be tried again.
 */
#include "engine/services/analytics/BatchSender.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace engine {

std::string BatchSender::Body(std::size_t events) const {
    // Joined as text because the queue's lines go in as they stand: two events give
    // "batch":[first,second]. The key goes through the JSON library, so quotes in it are escaped.
    std::string body = R"({"api_key":)" + nlohmann::json(target_.projectKey).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + R"(,"batch":[)";
    for (std::size_t i = 0; i < events; ++i) {
        if (i) body += ',';
        body += queue_.Line(i);
    }
    body += R"(],"sent_at":")" + OutboxAnalyticsClient::IsoTimestamp(std::chrono::system_clock::now()) + "\"}";
    return body;
}

BatchResult BatchSender::SendFront(std::chrono::milliseconds limit) {
    BatchResult result;
    result.events = std::min(queue_.Size(), MaxBatchEvents);
    if (result.events == 0) return result;
    result.outcome = transport_.Post(target_.batchUrl, Body(result.events), limit);
    result.verdict = DeliveryBackoff::Judge(result.outcome);
    if (result.verdict == BatchVerdict::Refused)
        Log::Error("Analytics batch of {0} events refused by {1} with HTTP {2}; the batch is dropped", result.events,
                   target_.batchUrl, result.outcome.status);
    // On Retry the events stay in front, so the next call begins with them again.
    if (result.verdict != BatchVerdict::Retry) queue_.RemoveFront(result.events);
    return result;
}

}  // namespace engine
