/*
 * Splits an address with libcurl's URL parser and copies the parts into plain strings, so no
 * libcurl memory outlives the call.
 */
#include "engine/services/analytics/UrlParts.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    // A part the address lacks, such as a user, comes back as an error and becomes an empty
    // string.
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

}  // namespace

std::optional<UrlParts> UrlParts::Parse(const std::string& address) {
    UrlHandle url(curl_url(), &curl_url_cleanup);
    // No default scheme is allowed by the flags, so "example.com" without one is refused.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return UrlParts{Part(url.get(), CURLUPART_SCHEME), Part(url.get(), CURLUPART_HOST), Part(url.get(), CURLUPART_USER),
                    Part(url.get(), CURLUPART_PASSWORD), Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

}  // namespace engine
