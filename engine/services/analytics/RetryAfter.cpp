/*
 * Reads a header value as a count of seconds or, failing that, as a date, and returns the wait
 * from `now`. Dates are cut into words, and the number of words decides which field stands where.
 * Each helper returns nothing for text it cannot read, and that passes up to Parse. No state is
 * kept, and the views point into the caller's text.
 */
#include "engine/services/analytics/RetryAfter.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t MostSecondDigits = 9;  // over 30 years: anything longer is not a wait
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number of at most `digits` digits.
std::optional<int> Number(std::string_view text, std::size_t digits) {
    // The length cap keeps the sum within an int: nine digits reach 999,999,999 at most. Signs are
    // not digits, so "-5" is refused.
    if (text.empty() || text.size() > digits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The match is exact in case: "Nov" is at index 10 and gives 11, while "nov" gives nothing.
std::optional<unsigned> Month(std::string_view name) {
    const auto found = std::find(Months.begin(), Months.end(), name);
    if (found == Months.end()) return std::nullopt;
    return static_cast<unsigned>(found - Months.begin() + 1);
}

// "08:49:37" as seconds into the day.
std::optional<std::chrono::seconds> TimeOfDay(std::string_view text) {
    // The size is checked first, so the fixed positions below exist. "08:49:37" gives 28800 + 2940
    // + 37 = 31777 seconds.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const auto hours = Number(text.substr(0, 2), 2), minutes = Number(text.substr(3, 2), 2), seconds = Number(text.substr(6, 2), 2);
    // Second 60 is let through for leap seconds; 23:59:60 then falls on midnight of the next day.
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 60) return std::nullopt;
    return std::chrono::hours(*hours) + std::chrono::minutes(*minutes) + std::chrono::seconds(*seconds);
}

// The date's words, split at blanks, commas and (for the second form) dashes.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find_first_of(" \t,-", at);
        // Adjacent separators leave an empty stretch, which is skipped: the comma and blank in
        // "Sun, 06", or the two blanks in "Nov  6".
        if (end != at) words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return words;
}

std::optional<std::chrono::system_clock::time_point> HttpDate(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    std::optional<int> day, year;
    std::optional<unsigned> month;
    std::optional<std::chrono::seconds> time;
    // The dashed form also comes out as six words, as dashes separate too. The weekday is not
    // compared with the date.
    if (words.size() == 6 && words[5] == "GMT") {  // weekday, day, month, year, time, GMT
        day = Number(words[1], 2), month = Month(words[2]), time = TimeOfDay(words[4]);
        const std::string_view yearText = words[3];  // four digits, or two in the second form
        if (yearText.size() == 4 || yearText.size() == 2) year = Number(yearText, 4);
        // Two-digit years below 70 belong to this century: 94 becomes 1994, 26 becomes 2026.
        if (year && yearText.size() == 2) *year += *year < 70 ? 2000 : 1900;
    } else if (words.size() == 5) {  // weekday, month, day, time, year
        month = Month(words[1]), day = Number(words[2], 2), time = TimeOfDay(words[3]), year = Number(words[4], 4);
    }
    if (!day || !month || !year || !time) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Number bounds the digits, not the calendar: day 0 or 31 February is turned away here.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + *time;
}

}  // namespace

std::optional<std::chrono::seconds> RetryAfter::Parse(std::string_view value, std::chrono::system_clock::time_point now) {
    value = Trimmed(value);
    if (const auto seconds = Number(value, MostSecondDigits)) return std::chrono::seconds(*seconds);
    const auto when = HttpDate(value);
    if (!when) return std::nullopt;
    // A date already past gives a wait of 0, not nothing. Fractions are cut off, so 2.9 seconds
    // ahead gives 2.
    return std::max(std::chrono::seconds(0), std::chrono::duration_cast<std::chrono::seconds>(*when - now));
}

}  // namespace engine
