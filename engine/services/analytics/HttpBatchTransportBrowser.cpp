// HttpBatchTransport in the web build, which has neither libcurl nor zlib: the browser's fetch posts
// the body as it is (not gzipped). The delivery thread is a worker, where a fetch may block. A
// browser cannot cut a blocking fetch short: Interrupt ends every later call at once, and the call in
// progress ends by its limit at the latest. Retry-After is read when it is a number of seconds.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/services/analytics/HttpBatchTransport.h"

namespace engine {

namespace {

// The seconds of a Retry-After among the answer's headers, when it has one in seconds.
std::optional<std::chrono::seconds> RetryAfter(emscripten_fetch_t* fetch) {
    std::string text(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    std::unique_ptr<char*, void (*)(char**)> pairs(emscripten_fetch_unpack_response_headers(text.c_str()),
                                                   &emscripten_fetch_free_unpacked_response_headers);
    for (char** pair = pairs.get(); pair && pair[0] && pair[1]; pair += 2) {
        std::string name = pair[0];
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = pair[1];
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(" \r\n") + 1);
        if (name == "retry-after" && !value.empty() && value.size() < 10 &&
            value.find_first_not_of("0123456789") == std::string::npos)
            return std::chrono::seconds(std::stol(value));
    }
    return std::nullopt;
}

// The request's headers as the fetch wants them: name, value, ..., nullptr. The browser sends its
// own User-Agent and refuses a page's, so that line is left out.
class HeaderPairs {
public:
    explicit HeaderPairs(const std::vector<std::string>& lines) : texts_{"Content-Type", "application/json"} {
        for (const std::string& line : lines) {
            const auto colon = line.find(':');
            if (colon == std::string::npos || line.compare(0, colon, "User-Agent") == 0) continue;
            texts_.push_back(line.substr(0, colon));
            texts_.push_back(line.substr(std::min(line.find_first_not_of(' ', colon + 1), line.size())));
        }
        for (const std::string& text : texts_) pointers_.push_back(text.c_str());
        pointers_.push_back(nullptr);
    }
    const char* const* Pointers() const { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

}  // namespace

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
    limit = std::clamp(limit, std::chrono::milliseconds(1), RequestLimit);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attributes.timeoutMSecs = static_cast<unsigned long>(limit.count());
    const HeaderPairs headers(extraHeaders);
    attributes.requestHeaders = headers.Pointers();
    attributes.requestData = json.data();
    attributes.requestDataSize = json.size();
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (!fetch) {
        outcome.error = "the browser cannot fetch " + url;
        return outcome;
    }
    outcome.status = fetch->status;
    if (fetch->status == 0) outcome.error = "no answer from " + url + " (network, time-out or the browser refused it)";
    else {
        outcome.retryAfter = RetryAfter(fetch);
        outcome.body.assign(fetch->data, std::min<std::size_t>(static_cast<std::size_t>(fetch->numBytes), BodyLimit));
    }
    emscripten_fetch_close(fetch);
    return outcome;
}

}  // namespace engine
