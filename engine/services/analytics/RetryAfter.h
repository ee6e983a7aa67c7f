#pragma once
// RetryAfter: what an answer's Retry-After header asks for, as a wait: a number of seconds, or an
// HTTP date (any of its three forms: "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37
// GMT", "Sun Nov  6 08:49:37 1994") less the time now, never below 0. One reading for both
// transports (libcurl's header lines, the browser's fetch).
#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

class RetryAfter {
public:
    // Nothing when `value` is neither (surrounding blanks are allowed).
    static std::optional<std::chrono::seconds> Parse(std::string_view value, std::chrono::system_clock::time_point now);
};

}  // namespace engine
