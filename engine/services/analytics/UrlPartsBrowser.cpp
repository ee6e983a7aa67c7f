// UrlParts in the web build: the browser's URL parser (in the JavaScript of whichever thread calls).
#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "engine/services/analytics/UrlParts.h"

namespace engine {

std::optional<UrlParts> UrlParts::Parse(const std::string& address) {
    // The parts come back as one text, a line each (a parsed URL has no line breaks in them).
    // JavaScript inside, which the C++ formatter would break:
    // clang-format off
    char* lines = reinterpret_cast<char*>(EM_ASM_INT({
        try {
            const url = new URL(UTF8ToString($0));
            const port = url.port || ({"http:": "80", "https:": "443"})[url.protocol] || "";
            return allocateUTF8([url.protocol.slice(0, -1), url.hostname, url.username, url.password, port].join("\n"));
        } catch (e) {
            return 0;
        }
    }, address.c_str()));
    // clang-format on
    if (!lines) return std::nullopt;
    std::istringstream text(lines);
    std::free(lines);
    UrlParts parts;
    for (std::string* part : {&parts.scheme, &parts.host, &parts.user, &parts.password, &parts.port}) std::getline(text, *part);
    return parts;
}

}  // namespace engine
