// HttpBatchTransport in the web build, which has neither libcurl nor zlib: the browser's fetch posts
// the body as it is (not gzipped). The page's main thread makes the request without waiting
// (BrowserFetch); the delivery thread waits for its answer, its limit or Interrupt, which ends the
// wait at once (and every later call). The browser follows redirects itself.
#include <algorithm>

#include "engine/core/BrowserFetch.h"
#include "engine/services/analytics/HttpBatchTransport.h"
#include "engine/services/analytics/RetryAfter.h"

namespace engine {

HttpBatchTransport::HttpBatchTransport() : curl_(nullptr), multi_(nullptr) {}

HttpBatchTransport::~HttpBatchTransport() = default;

void HttpBatchTransport::Interrupt() { interrupted_ = true; }

HttpOutcome HttpBatchTransport::Post(const std::string& url, const std::string& json,
                                     const std::vector<std::string>& extraHeaders, std::chrono::milliseconds limit) {
    HttpOutcome outcome;
    if (interrupted_) {
        outcome.error = "interrupted";
        return outcome;
    }
    BrowserFetch::Request request;
    request.method = "POST";
    request.url = url;
    request.body = json;
    request.contentType = "application/json";
    // The browser sends its own User-Agent and refuses a page's, so that line is left out.
    for (const std::string& line : extraHeaders)
        if (line.compare(0, line.find(':'), "User-Agent") != 0) request.headerLines += line + "\n";
    request.limit = std::clamp(limit, std::chrono::milliseconds(1), RequestLimit);
    request.maxBytes = BodyLimit;
    BrowserFetch::Answer answer = BrowserFetch::Run(request, interrupted_);
    outcome.status = answer.status;
    if (answer.status == 0) outcome.error = "no answer from " + url + " (" + answer.error + ")";
    outcome.retryAfter = RetryAfter::Parse(answer.retryAfter, std::chrono::system_clock::now());
    outcome.body = std::move(answer.body);
    return outcome;
}

}  // namespace engine
