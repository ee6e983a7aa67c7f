/*
 * Collects errors in the order they are reported and prints them on request; reporting one does
 * not stop the caller.
 */
#include "CookDiagnostics.h"

#include <cstdio>

#include <fmt/format.h>

void CookDiagnostics::Error(const std::string& file, std::size_t line, const std::string& message) {
    errors_.push_back(line ? fmt::format("{}:{}: {}", file, line, message) : fmt::format("{}: {}", file, message));
}

void CookDiagnostics::Print() const {
    for (const auto& error : errors_) std::fprintf(stderr, "error: %s\n", error.c_str());
}
