#pragma once
// BatchSender: sends the front of a delivery queue as one batch,
//   POST {host}/batch/  {"api_key": KEY, "batch": [event, ...], "sent_at": "...Z"}
// or, to the capture endpoint, with the key as a bearer token,
//   POST {host}/i/v1/analytics/events  {"created_at": "...Z", "batch": [event, ...]}
// whose answer (a JSON object; one that is not, cut off or garbled, leaves the whole batch waiting) says
// per event by uuid whether it was taken ("ok"), dropped ("drop") or is to be sent again ("retry"); a request names the client in its User-Agent. Each event is its outbox object (uuid, event, properties with
// distinct_id, timestamp; the uuid lets the service drop an event it already has after a retry), with
// distinct_id also at the top, as the capture endpoint requires, and the client's own properties
// beside the game's: $lib, $lib_version, $os, $app_version and, unless geolocation is allowed,
// $geoip_disable (so the service attaches no location derived from the player's address).
// A delivered batch leaves the queue; a refused one too, with one error line (the key is never in
// it). A batch refused as too large (413) is halved and sent again at once, down to one event; only
// a single event refused so is dropped.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/analytics/AnalyticsEndpoint.h"
#include "engine/services/analytics/DeliveryBackoff.h"
#include "engine/services/analytics/DeliveryQueue.h"
#include "engine/services/analytics/HttpBatchTransport.h"

namespace engine {

struct DeliveryTarget {
    std::string batchUrl;    // AnalyticsEndpoint::BatchUrl of the service address
    std::string projectKey;  // a secret
    AnalyticsEndpointKind endpoint = AnalyticsEndpointKind::Batch;
    bool geoip = false;  // AnalyticsConfig::geoip
};

struct BatchResult {
    BatchVerdict verdict = BatchVerdict::Retry;
    HttpOutcome outcome;
    std::size_t events = 0;     // in the batch
    std::size_t dropped = 0;    // of those, taken but dropped by the service (capture endpoint)
    std::size_t again = 0;      // of those, to be sent again as the service asked (capture endpoint)
    bool unreadAnswer = false;  // a success whose answer is not the capture endpoint's (cut off, garbled)

    // Why a batch was not delivered, for log lines and messages: "HTTP 503", a connection error, or
    // the service asking for events again.
    std::string Describe() const {
        if (again) return "the service asked for " + std::to_string(again) + " of " + std::to_string(events) + " events again";
        if (unreadAnswer) return outcome.Describe() + " with an answer that cannot be read";
        return outcome.Describe();
    }
};

class BatchSender {
public:
    static constexpr std::size_t MaxBatchEvents = 100;
    static constexpr const char* Library = "tandle-analytics";  // $lib: this client's name

    BatchSender(DeliveryQueue& queue, DeliveryTarget target) : queue_(queue), target_(std::move(target)) {}

    // Nothing to do on an empty queue. A batch without an answer within `limit` stays at the front;
    // one too large (Split) too, and the next call sends half as many.
    BatchResult SendFront(std::chrono::milliseconds limit = HttpBatchTransport::RequestLimit);
    void Interrupt() { transport_.Interrupt(); }  // any thread: the call in progress ends now

    const DeliveryTarget& Target() const { return target_; }

    // The "User-Agent" header's value: "tandle-analytics/<version> (<platform>)".
    static std::string UserAgent();

private:
    // The batch of the first `events` waiting events; `uuids` gets each one's uuid ("" without one).
    std::string Body(std::size_t events, std::vector<std::string>& uuids) const;
    // One outbox line as it goes on the wire (see above), and its uuid; a line that is not JSON goes as it is.
    std::string WireEvent(const std::string& line, std::string& uuid) const;
    std::vector<std::string> Headers() const;
    // What the capture endpoint's answer says of each event of the batch (`uuids`, in order); false
    // when the answer is not one (not a JSON object, or results that are not an object).
    bool ReadEventResults(BatchResult& result, const std::vector<std::string>& uuids, std::vector<std::size_t>& again) const;
    void ReportRefusal(const BatchResult& result);

    DeliveryQueue& queue_;
    DeliveryTarget target_;
    HttpBatchTransport transport_;
    std::size_t batchLimit_ = MaxBatchEvents;  // halved by each 413, grows back with deliveries
    bool refusalReported_ = false;             // the plain line about a refused key or address
};

}  // namespace engine
