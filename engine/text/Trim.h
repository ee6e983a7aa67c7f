#pragma once
// Trim: a line of a text file without the spaces, tabs and carriage return around it.
#include <string_view>

namespace engine {

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace engine
