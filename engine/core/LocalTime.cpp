/*
 * Breaks a time_t down with localtime_r, which fills a caller's buffer rather than a shared one,
 * and derives text and dates from the result.
 */
#include "engine/core/LocalTime.h"

namespace engine::LocalTime {

std::tm Of(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

std::string Format(std::time_t moment, const char* format) {
    const std::tm local = Of(moment);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    // A result over 63 bytes makes length 0, so the text comes back empty.
    return std::string(text, length);
}

std::chrono::year_month_day Date(std::time_t moment) {
    const std::tm local = Of(moment);
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 is February 2024.
    return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace engine::LocalTime
