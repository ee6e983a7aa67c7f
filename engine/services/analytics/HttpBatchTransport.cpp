/*
 * Posts a JSON text through libcurl and reports status, kept body, Retry-After or an error text in
 * one HttpOutcome. Post prepares body and headers once and loops over redirects; PostOnce
 * configures the reused easy handle for one hop, and Perform runs it on a multi handle, whose poll
 * another thread can end through Interrupt. The callbacks write straight into PostOnce's local
 * objects during Perform, so these must outlive the transfer. Calls to Post share the two handles
 * and so must not overlap.
 */
#include "engine/services/analytics/HttpBatchTransport.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <curl/curl.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "engine/services/analytics/RetryAfter.h"
#include "engine/services/analytics/UrlParts.h"

namespace engine {

namespace {

// Global setup has to be finished before a handle is made; call_once makes transports built at
// once on several threads wait for it.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The longest one poll sleeps; socket activity, a curl timer or a wakeup ends it sooner.
constexpr int PollMilliseconds = 1000;

// Keeps the answer's first BodyLimit bytes; the rest is read and let go.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* outcome) {
    std::string& body = static_cast<HttpOutcome*>(outcome)->body;
    // The body never grows past BodyLimit, so the subtraction cannot wrap; once it is full,
    // nothing is appended.
    body.append(data, std::min(size * count, HttpBatchTransport::BodyLimit - body.size()));
    // The full size is returned even when bytes were let go: curl takes a smaller number as a
    // write error and fails the transfer.
    return size * count;
}

// Picks Retry-After out of the answer's header lines.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* outcome) {
    const std::string_view line(data, size * count);
    constexpr std::string_view Name = "retry-after:";
    const auto sameLetter = [](char lower, char any) { return lower == std::tolower(static_cast<unsigned char>(any)); };
    // The length test comes first so that the comparison cannot run past a short line. The name
    // must stay in lower case, since only the received letter is folded.
    if (line.size() > Name.size() && std::equal(Name.begin(), Name.end(), line.begin(), sameLetter))
        if (const auto wait = RetryAfter::Parse(line.substr(Name.size()), std::chrono::system_clock::now()))
            static_cast<HttpOutcome*>(outcome)->retryAfter = wait;
    return size * count;
}

// What plain http may connect to: this machine, checked on the address connected to (a name that
// resolves elsewhere, through a hosts entry or a resolver, gets nothing sent to it).
bool IsLoopbackAddress(const std::string& ip) {
    in_addr v4{};
    if (::inet_pton(AF_INET, ip.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, ip.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

struct PlainHttpCheck {
    bool refused = false;
    std::string address;
};

// Curl calls this once connected but before it sends the request, so an abort here keeps both the
// key and the events off the connection.
int CheckPlainHttpPeer(void* data, char* primaryIp, char*, int, int) {
    auto& check = *static_cast<PlainHttpCheck*>(data);
    if (IsLoopbackAddress(primaryIp)) return CURL_PREREQFUNC_OK;
    // An abort here and an interrupt both end as CURLE_ABORTED_BY_CALLBACK; this flag lets
    // PostOnce tell them apart.
    check.refused = true;
    check.address = primaryIp;
    return CURL_PREREQFUNC_ABORT;
}

}  // namespace

HttpBatchTransport::HttpBatchTransport() {
    InitialiseCurlOnce();
    curl_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (!curl_ || !multi_) throw std::runtime_error("libcurl cannot make a handle");
}

HttpBatchTransport::~HttpBatchTransport() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_easy_cleanup(static_cast<CURL*>(curl_));
}

void HttpBatchTransport::Interrupt() {
    // Set before the wakeup: woken first, the loop could still see false and sleep through another
    // poll. A Perform that starts with the flag set sends nothing and reports an abort.
    interrupted_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::string HttpBatchTransport::Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 is the largest window (32 KiB), and adding 16 asks zlib for a gzip wrapper instead of its
    // own format.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib cannot start gzip");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room for
    // everything; the resize below trims the rest.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib cannot finish gzip");
    return out;
}

HttpOutcome HttpBatchTransport::Post(const std::string& url, const std::string& json,
                                     const std::vector<std::string>& extraHeaders, std::chrono::milliseconds limit) {
    // curl reads 0 as no limit at all: the shortest is 1 ms.
    limit = std::clamp(limit, std::chrono::milliseconds(1), RequestLimit);
    // One deadline covers all hops: if the first takes 3 s of a 10 s limit, the next gets about 7
    // s.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const bool gzip = json.size() > GzipAbove;
    const std::string body = gzip ? Gzip(json) : json;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (gzip) headers = curl_slist_append(headers, "Content-Encoding: gzip");
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    for (const std::string& header : extraHeaders) headers = curl_slist_append(headers, header.c_str());

    // A 307 or 308 asks for the same request elsewhere: followed, body and all, while it stays on the
    // address's own scheme, host and port (the key is in the request), for MaxRedirects hops at most.
    HttpOutcome outcome;
    std::string at = url;
    for (int hop = 0;; ++hop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        std::string next;
        // The time left can be zero or negative after a slow hop; the floor of 1 ms keeps curl
        // from reading it as no limit.
        outcome = PostOnce(at, body, headers, std::max(left, std::chrono::milliseconds(1)), next);
        if (outcome.status != 307 && outcome.status != 308) break;
        // hop counts the redirects already followed, so at most MaxRedirects + 1 requests go out.
        // A refused redirect keeps its 307 or 308 status beside the error, which Judge turns into
        // Retry.
        outcome.error = RedirectRefusal(at, next, hop);
        if (!outcome.error.empty()) break;
        at = std::move(next);
    }
    curl_slist_free_all(headers);
    return outcome;
}

// Empty means the redirect may be followed. Each hop is compared with the one before it, so a
// chain of allowed hops never leaves the first address's origin.
std::string HttpBatchTransport::RedirectRefusal(const std::string& from, const std::string& to, int hop) {
    if (to.empty()) return "a redirect without an address";
    if (hop >= MaxRedirects) return "more than " + std::to_string(MaxRedirects) + " redirects";
    const std::optional<UrlParts> source = UrlParts::Parse(from);
    const std::optional<UrlParts> target = UrlParts::Parse(to);
    if (!target) return "a redirect to an address that cannot be read";
    if (source && source->SameOrigin(*target)) return "";
    return "redirected to " + target->scheme + "://" + target->host + ":" + target->port +
           ", another address than analytics.host; nothing is sent there";
}

HttpOutcome HttpBatchTransport::PostOnce(const std::string& url, const std::string& body, curl_slist* headers,
                                         std::chrono::milliseconds limit, std::string& redirect) {
    CURL* curl = static_cast<CURL*>(curl_);
    HttpOutcome outcome;
    char errorText[CURL_ERROR_SIZE] = "";

    // Clears the options of the last request, including pointers to locals that are gone and the
    // plain http check, but keeps live connections for reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Curl does not copy the body, so it must live until Perform returns. The size is given
    // because gzip data can contain zero bytes, where curl would otherwise stop.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(limit, ConnectLimit).count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A name lookup is a thread of libcurl's: on an interrupt (quitting) it is left to finish alone
    // rather than waited for, so a resolver that does not answer cannot hold the quit past its bound.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &outcome);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    PlainHttpCheck plainHttp;
    if (url.rfind("http://", 0) == 0) {
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &CheckPlainHttpPeer);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, &plainHttp);
    }

    const auto code = static_cast<CURLcode>(Perform());
    // CURLE_OK means a complete answer, whatever its status: a 503 comes this way too. When the
    // transfer fails, the status is not read and only the error text is set.
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
        char* location = nullptr;  // the Location made absolute, when the answer has one
        // The string belongs to the handle, so it is copied before the next hop resets it.
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) redirect = location;
    } else if (plainHttp.refused) outcome.error = "refused: plain http connected to " + plainHttp.address + ", which is not this machine";
    else if (code == CURLE_ABORTED_BY_CALLBACK) outcome.error = "interrupted";
    else outcome.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return outcome;
}

int HttpBatchTransport::Perform() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    CURL* curl = static_cast<CURL*>(curl_);
    curl_multi_add_handle(multi, curl);
    // Stays the result when the loop ends before a finished transfer is reported, by an interrupt
    // or a multi error.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running && !interrupted_;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        // Skipped once nothing runs, so the result is read below in the same pass, before the loop
        // ends.
        if (running) curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    // Needed after an interrupt as well: it drops the unfinished transfer and frees the easy
    // handle to be added again.
    curl_multi_remove_handle(multi, curl);
    return static_cast<int>(result);
}

}  // namespace engine
