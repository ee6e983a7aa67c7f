// Retry-After as both transports read it: seconds, the HTTP date's three forms, and what is neither.
#include <gtest/gtest.h>

#include <optional>

#include "engine/services/analytics/RetryAfter.h"

namespace engine {
namespace {

using namespace std::chrono;

// Runs a table of header values through RetryAfter::Parse against one fixed moment, so that the
// waits computed from dates are exact and do not depend on the real clock.
TEST(RetryAfterTest, SecondsAndHttpDatesAreWaitsAndAnythingElseIsNone) {
    // The moment is 08:49:07, so the three spellings of 08:49:37 give 30 s, the same time a day
    // later gives 24 h, and 08:00:00, which is 49 min 7 s earlier, gives 0 and not a negative
    // wait.
    const system_clock::time_point now = sys_days(year(1994) / November / 6) + hours(8) + minutes(49) + seconds(7);
    const struct {
        const char* value;
        // No value means the header was not understood, which differs from a wait of zero: "0"
        // gives 0 s, "soon" gives nothing.
        std::optional<seconds> wait;
    } cases[] = {
        {"120", seconds(120)},
        {" 7 \r\n", seconds(7)},
        {"0", seconds(0)},
        {"999999999", seconds(999999999)},
        {"1234567890", std::nullopt},  // past any real wait
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT", seconds(30)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", seconds(30)},
        {"Sun Nov  6 08:49:37 1994", seconds(30)},
        {"Mon, 07 Nov 1994 08:49:07 GMT", hours(24)},
        {"Sun, 06 Nov 1994 08:00:00 GMT", seconds(0)},  // already past
        {"Sun, 06 Nov 1994 08:49:37", std::nullopt},
        {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Brumaire 1994 08:49:37 GMT", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RetryAfter::Parse(c.value, now), c.wait) << c.value;
}

}  // namespace
}  // namespace engine
