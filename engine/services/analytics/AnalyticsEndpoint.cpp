#include "engine/services/analytics/AnalyticsEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

#include "engine/services/analytics/UrlParts.h"

namespace engine {

namespace {

// This machine by its name or a literal loopback address (127.0.0.0/8, ::1): a name that merely
// starts with "127." is anyone's. The transport checks again the address it connects to.
bool IsLoopback(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

std::optional<AnalyticsEndpointKind> AnalyticsEndpoint::KindNamed(const std::string& name) {
    if (name == "batch") return AnalyticsEndpointKind::Batch;
    if (name == "capture") return AnalyticsEndpointKind::Capture;
    return std::nullopt;
}

std::optional<std::string> AnalyticsEndpoint::BatchUrl(const std::string& host, std::string& error,
                                                       AnalyticsEndpointKind kind) {
    const std::optional<UrlParts> url = UrlParts::Parse(host);
    if (!url) {
        error = "the analytics address is not a web address";
        return std::nullopt;
    }
    const std::string& scheme = url->scheme;
    const std::string& name = url->host;
    if (scheme != "https" && !(scheme == "http" && IsLoopback(name))) {
        // Only the host name is shown: an address may carry a user name and password.
        error = "the analytics address " + scheme + "://" + name +
                " is refused: only https:// addresses (or http:// to this machine) are allowed";
        return std::nullopt;
    }
    if (!url->user.empty() || !url->password.empty()) {
        // The address is logged as the delivery's target: a password in it would be logged too.
        error = "the analytics address " + scheme + "://" + name +
                " is refused: it carries a user name or password (the project key goes in analytics.key)";
        return std::nullopt;
    }
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + (kind == AnalyticsEndpointKind::Batch ? "/batch/" : "/i/v1/analytics/events");
}

std::string AnalyticsEndpoint::MaskedKey(const std::string& key) {
    return key.substr(0, std::min<std::size_t>(6, key.size() / 2)) + "…";  // a short key keeps most of it hidden
}

}  // namespace engine
