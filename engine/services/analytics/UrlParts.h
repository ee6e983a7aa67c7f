#pragma once
// UrlParts: the parts of a web address that the analytics endpoint checks, as the platform's own URL
// parser reads them: libcurl's on the desktop (UrlParts.cpp), the browser's URL in the web build
// (UrlPartsBrowser.cpp), which has no libcurl.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace engine {

struct UrlParts {
    std::string scheme;  // lower case, without "://"
    std::string host;    // an IPv6 address in brackets
    std::string user;
    std::string password;
    std::string port;  // the scheme's own when the address names none ("443" for https)

    // The same scheme, host and port: a peer the address's own settings were meant for.
    bool SameOrigin(const UrlParts& other) const {
        const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
        return scheme == other.scheme && port == other.port && std::equal(host.begin(), host.end(), other.host.begin(), other.host.end(), sameLetter);
    }

    // Nothing when `address` is not an absolute web address.
    static std::optional<UrlParts> Parse(const std::string& address);
};

}  // namespace engine
