#pragma once
// LocalTime: a moment read in the local calendar and clock (the zone the machine is set to). Every
// local stamp and date of the game and the engine is read here: save times, kept-file names, share
// picture names, today's date, the time left until midnight.
#include <chrono>
#include <ctime>
#include <string>

namespace engine::LocalTime {

std::tm Of(std::time_t moment);                              // broken down
std::string Format(std::time_t moment, const char* format);  // strftime's format, at most 63 bytes
std::chrono::year_month_day Date(std::time_t moment);

}  // namespace engine::LocalTime
