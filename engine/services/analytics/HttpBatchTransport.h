#pragma once
// HttpBatchTransport: posts one JSON body to an address with libcurl, gzipped (Content-Encoding:
// gzip) when it is over 1 KiB, and hands back what came of it. Blocking: it runs on the delivery
// thread, never on the main thread. Interrupt (from any thread) ends a call at once (quitting).
// The web build posts with the browser's fetch instead (HttpBatchTransportBrowser.cpp).
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct curl_slist;

namespace engine {

struct HttpOutcome {
    long status = 0;                                 // the HTTP status; 0 when no answer came
    std::string error;                               // why no answer came (connection, time-out, cancel)
    std::optional<std::chrono::seconds> retryAfter;  // the answer's Retry-After, when it had one
    std::string body;                                // the answer's body, its first BodyLimit bytes

    // "HTTP 503", or why no answer came: for log lines and messages. With a status, `error` says why
    // the answer was not followed (a redirect elsewhere).
    std::string Describe() const {
        if (!status) return error;
        return "HTTP " + std::to_string(status) + (error.empty() ? "" : " (" + error + ")");
    }
};

class HttpBatchTransport {
public:
    static constexpr std::size_t GzipAbove = 1024;                   // bytes of body
    static constexpr std::size_t BodyLimit = 1 << 20;                // bytes of an answer's body kept
    static constexpr std::chrono::milliseconds RequestLimit{30000};  // a whole call's time, at most
    static constexpr std::chrono::milliseconds ConnectLimit{10000};  // of which to connect, at most
    static constexpr int MaxRedirects = 5;                           // 307/308 hops followed

    HttpBatchTransport();
    ~HttpBatchTransport();
    HttpBatchTransport(const HttpBatchTransport&) = delete;
    HttpBatchTransport& operator=(const HttpBatchTransport&) = delete;

    // Gives up with no answer after `limit` (at most RequestLimit), so a caller with a deadline
    // (quitting) is not held past it. A 307/308 to the same scheme, host and port is followed (at
    // most MaxRedirects hops); one that is not comes back with why in `error`. `headers` are whole header lines ("Name: value") sent beside
    // the content headers.
    HttpOutcome Post(const std::string& url, const std::string& json, const std::vector<std::string>& headers,
                     std::chrono::milliseconds limit = RequestLimit);
    // Ends the call in progress, and every later one, with no answer. Safe from any thread.
    void Interrupt();

    static std::string Gzip(const std::string& bytes);

private:
    // One request; `redirect` gets the answer's Location, made absolute, when it has one.
    HttpOutcome PostOnce(const std::string& url, const std::string& body, curl_slist* headers,
                         std::chrono::milliseconds limit, std::string& redirect);
    // Why the redirect from `from` to `to` (the hop-th) is not followed; empty when it is.
    static std::string RedirectRefusal(const std::string& from, const std::string& to, int hop);
    int Perform();  // runs the prepared transfer; its CURLcode

    void* curl_;   // one easy handle, so connections are reused
    void* multi_;  // drives it, so that Interrupt can wake the wait
    std::atomic<bool> interrupted_ = false;
};

}  // namespace engine
