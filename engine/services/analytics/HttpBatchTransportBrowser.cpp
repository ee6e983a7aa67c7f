// HttpBatchTransport in the web build, which has neither libcurl nor zlib: the browser's fetch posts
// the body as it is (not gzipped). The page's main thread makes the request without waiting
// (BrowserFetch); the delivery thread waits for its answer, its limit or Interrupt, which ends the
// wait at once (and every later call). Retry-After is read when it is a number of seconds.
#include <algorithm>

#include "engine/core/BrowserFetch.h"
#include "engine/services/analytics/HttpBatchTransport.h"

namespace engine {

HttpBatchTransport::HttpBatchTransport() : curl_(nullptr), multi_(nullptr) {}

HttpBatchTransport::~HttpBatchTransport() = default;

void HttpBatchTransport::Interrupt() { interrupted_ = true; }

HttpOutcome HttpBatchTransport::Post(const std::string& url, const std::string& json, std::chrono::milliseconds limit) {
    if (interrupted_) return {0, "interrupted", std::nullopt};
    BrowserFetch::Request request;
    request.method = "POST";
    request.url = url;
    request.body = json;
    request.contentType = "application/json";
    request.limit = std::clamp(limit, std::chrono::milliseconds(1), RequestLimit);
    request.maxBytes = 0;   // the answer's body is not read
    const BrowserFetch::Answer answer = BrowserFetch::Run(request, interrupted_);
    if (answer.status == 0) return {0, "no answer from " + url + " (" + answer.error + ")", std::nullopt};
    return {answer.status, {}, answer.retryAfter};
}

}  // namespace engine
