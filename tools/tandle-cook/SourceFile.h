#pragma once
// SourceFile: one JSON content file, its text and its parsed value, with the line of a field for
// error messages (the line of the field's first "name": in the text).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CookDiagnostics.h"

struct SourceFile {
    // A content file is a few kilobytes; one past this is refused unread.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(4) << 20;

    std::string path;   // as named in messages: relative to the content folder
    std::string text;
    nlohmann::json json;

    // Reads and parses <root>/<path>; a missing or malformed file is reported and gives nothing.
    static std::optional<SourceFile> Read(const std::string& root, const std::string& path, CookDiagnostics& diagnostics);

    std::size_t LineOf(const std::string& field) const;   // 0 when the field is not in the text

    // A required field of the given JSON type; reports a missing or mistyped field.
    const nlohmann::json* Field(const char* name, nlohmann::json::value_t type, CookDiagnostics& diagnostics) const;
};
