#pragma once
// BrowserFetch (web build only): one HTTP request for a worker thread. The page's main thread makes it
// with the browser's fetch, asynchronously (the page never waits for the network), and aborts it after
// its limit; the worker waits for the answer, its limit or `stop`, whichever comes first. The request
// itself is made by Module.tandleFetch (web/pre.js).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine::BrowserFetch {

struct Request {
    std::string method = "GET";
    std::string url;
    std::string body;         // sent when not empty
    std::string contentType;  // of the body
    std::string headerLines;  // more headers, "Name: value" lines each ended by a newline
    std::chrono::milliseconds limit{15000};
    std::uintmax_t maxBytes = UINTMAX_MAX;  // a longer answer is not handed over
};

struct Answer {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string error;  // why none came (network, time-out, stopped), or why the body was not kept
    std::string body;
    bool tooLarge = false;   // the body was over maxBytes (and is empty)
    std::string retryAfter;  // the Retry-After header as it came; empty without one
};

// Worker threads only (the main thread may not wait). `stop` ends the wait early (looked at every
// few milliseconds), as an answer with no status.
Answer Run(const Request& request, const std::atomic<bool>& stop);

}  // namespace engine::BrowserFetch
