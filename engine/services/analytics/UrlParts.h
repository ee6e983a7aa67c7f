#pragma once
// UrlParts: the parts of a web address that the analytics endpoint checks, as the platform's own URL
// parser reads them: libcurl's on the desktop (UrlParts.cpp), the browser's URL in the web build
// (UrlPartsBrowser.cpp), which has no libcurl.
#include <optional>
#include <string>

namespace engine {

struct UrlParts {
    std::string scheme;  // lower case, without "://"
    std::string host;    // an IPv6 address in brackets
    std::string user;
    std::string password;

    // Nothing when `address` is not an absolute web address.
    static std::optional<UrlParts> Parse(const std::string& address);
};

}  // namespace engine
