#include "engine/services/analytics/AnalyticsEndpoint.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

}  // namespace

std::optional<std::string> AnalyticsEndpoint::BatchUrl(const std::string& host, std::string& error) {
    UrlHandle url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, host.c_str(), 0) != CURLUE_OK) {
        error = "the analytics address is not a web address";
        return std::nullopt;
    }
    const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
    const std::string name = Part(url.get(), CURLUPART_HOST);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(name))) {
        // Only the host name is shown: an address may carry a user name and password.
        error = "the analytics address " + scheme + "://" + name +
                " is refused: only https:// addresses (or http:// to this machine) are allowed";
        return std::nullopt;
    }
    if (!Part(url.get(), CURLUPART_USER).empty() || !Part(url.get(), CURLUPART_PASSWORD).empty()) {
        // The address is logged as the delivery's target: a password in it would be logged too.
        error = "the analytics address " + scheme + "://" + name +
                " is refused: it carries a user name or password (the project key goes in analytics.key)";
        return std::nullopt;
    }
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/batch/";
}

std::string AnalyticsEndpoint::MaskedKey(const std::string& key) {
    return key.substr(0, std::min<std::size_t>(6, key.size() / 2)) + "…";   // a short key keeps most of it hidden
}

}  // namespace engine
