/*
 * Turns the front of the delivery queue into one request, and the answer into a change of that
 * queue. SendFront takes up to batchLimit_ events, Body joins their lines once WireEvent has
 * completed each, and the transport posts the text. The verdict on the status, and for the capture
 * endpoint the answer as ReadEventResults reads it, then decides which events leave the queue. The
 * uuids gathered by Body tie that answer to queue positions, so the queue must not change between
 * the two.
 */
#include "engine/services/analytics/BatchSender.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace engine {

namespace {

constexpr long TooLarge = 413;

// Bytes that are not valid UTF-8 come out as U+FFFD; the default handler would throw, and one bad
// string would stop its whole batch.
std::string JsonText(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// What a refusal says about the settings, for the one plain line a run logs about it.
std::string RefusalCause(long status) {
    if (status == 401 || status == 403) return "the project key (analytics.key) was not accepted";
    if (status == 404) return "the address (analytics.host) has no analytics service";
    return "the events were not accepted";
}

}  // namespace

std::string BatchSender::UserAgent() {
    return std::string(Library) + "/" + Application::Version() + " (" + Application::Platform() + ")";
}

std::string BatchSender::WireEvent(const std::string& line, std::string& uuid) const {
    // With exceptions off, text that is not JSON gives a discarded value. That is not an object,
    // so the line is returned unchanged and uuid stays as the caller set it.
    auto event = nlohmann::ordered_json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("uuid") && event["uuid"].is_string()) uuid = event["uuid"].get<std::string>();
    if (!event.is_object() || !event.contains("properties") || !event["properties"].is_object()) return line;
    auto& properties = event["properties"];
    // The client's own properties; an event that already has one keeps its value.
    const auto add = [&properties](const char* name, nlohmann::ordered_json value) {
        if (!properties.contains(name)) properties[name] = std::move(value);
    };
    add("$lib", Library);
    add("$lib_version", Application::Version());
    add("$os", Application::Platform());
    add("$app_version", Application::Version());
    if (!target_.geoip) add("$geoip_disable", true);
    // Last, from a copy: a new member of the event moves its properties.
    if (properties.contains("distinct_id")) {
        nlohmann::ordered_json id = properties["distinct_id"];
        event["distinct_id"] = std::move(id);
    }
    return JsonText(event);
}

std::string BatchSender::Body(std::size_t events, std::vector<std::string>& uuids) const {
    const std::string now = JsonText(OutboxAnalyticsClient::IsoTimestamp(std::chrono::system_clock::now()));
    const bool batch = target_.endpoint == AnalyticsEndpointKind::Batch;
    std::string body = batch ? R"({"api_key":)" + JsonText(target_.projectKey) + "," : R"({"created_at":)" + now + ",";
    body += R"("batch":[)";
    // One slot per event, so uuids[i] belongs to queue_.Line(i); an event without a uuid keeps the
    // empty string.
    uuids.assign(events, std::string());
    for (std::size_t i = 0; i < events; ++i) {
        if (i) body += ',';
        body += WireEvent(queue_.Line(i), uuids[i]);
    }
    body += batch ? R"(],"sent_at":)" + now + "}" : "]}";
    return body;
}

bool BatchSender::ReadEventResults(BatchResult& result, const std::vector<std::string>& uuids,
                                   std::vector<std::size_t>& again) const {
    const auto answer = nlohmann::json::parse(result.outcome.body, nullptr, false);
    if (!answer.is_object()) return false;
    if (!answer.contains("results")) return true;  // all taken
    const auto& results = answer["results"];
    if (!results.is_object()) return false;
    // An event with no entry in the results counts as taken. Indices enter again in rising order,
    // as RemoveFront needs: for the verdicts ok, retry, drop, retry, again becomes {1, 3} and
    // dropped 1.
    for (std::size_t i = 0; i < result.events; ++i) {
        const auto found = results.find(uuids[i]);
        if (found == results.end() || !found->is_object()) continue;
        const std::string verdict = found->value("result", "");
        if (verdict == "retry") again.push_back(i);
        else if (verdict == "drop") ++result.dropped;
    }
    result.again = again.size();
    return true;
}

std::vector<std::string> BatchSender::Headers() const {
    std::vector<std::string> headers{"User-Agent: " + UserAgent()};
    if (target_.endpoint == AnalyticsEndpointKind::Capture) headers.push_back("Authorization: Bearer " + target_.projectKey);
    return headers;
}

BatchResult BatchSender::SendFront(std::chrono::milliseconds limit) {
    BatchResult result;
    result.events = std::min(queue_.Size(), batchLimit_);
    if (result.events == 0) return result;
    std::vector<std::string> uuids;  // of the batch's events, read while the body is made
    result.outcome = transport_.Post(target_.batchUrl, Body(result.events, uuids), Headers(), limit);
    result.verdict = DeliveryBackoff::Judge(result.outcome);
    // The queue is left alone here, so the next call takes the same events in smaller batches: 100
    // becomes 50, then 25, 12, 6, 3 and 1. A single event fails the last test and stays Refused.
    if (result.verdict == BatchVerdict::Refused && result.outcome.status == TooLarge && result.events > 1) {
        batchLimit_ = result.events / 2;
        result.verdict = BatchVerdict::Split;
        return result;
    }
    if (result.verdict == BatchVerdict::Refused) ReportRefusal(result);
    std::vector<std::size_t> again;
    if (result.verdict == BatchVerdict::Delivered && target_.endpoint == AnalyticsEndpointKind::Capture &&
        !ReadEventResults(result, uuids, again)) {
        // Cut off or garbled: nothing is known to be taken, so the whole batch is sent again.
        result.unreadAnswer = true;
        result.verdict = BatchVerdict::Retry;
    }
    if (result.dropped)
        Log::Warning("Analytics: {0} of {1} events were dropped by {2}", result.dropped, result.events, target_.batchUrl);
    // Doubles back up to the cap, say 12, 24, 48, 96, 100, so one oversized event shrinks the
    // batches only for a while.
    if (result.verdict == BatchVerdict::Delivered) batchLimit_ = std::min(batchLimit_ * 2, MaxBatchEvents);
    // Must run before the verdict changes below: with 5 events and again {1, 3}, events 0, 2 and 4
    // leave now, and Retry is then reported for the two that stay. Tested after the change, the
    // taken events would stay too.
    if (result.verdict != BatchVerdict::Retry) queue_.RemoveFront(result.events, again);
    if (result.again) result.verdict = BatchVerdict::Retry;  // those wait at the front, as after a failed try
    return result;
}

// The 413 case returns without setting refusalReported_, so a wrong key or address met later still
// gets its error line with the cause.
void BatchSender::ReportRefusal(const BatchResult& result) {
    if (result.outcome.status == TooLarge) {
        Log::Error("Analytics event refused by {0} with HTTP 413 as too large; it is dropped", target_.batchUrl);
        return;
    }
    // The first refusal of a run says plainly what is wrong; later ones only that more were dropped.
    const auto level = refusalReported_ ? LogLevel::Warning : LogLevel::Error;
    Log::Write(level, fmt::format("Analytics batch of {0} events refused by {1} with HTTP {2}; the batch is dropped{3}",
                                  result.events, target_.batchUrl, result.outcome.status,
                                  refusalReported_ ? "" : ": " + RefusalCause(result.outcome.status)));
    refusalReported_ = true;
}

}  // namespace engine
