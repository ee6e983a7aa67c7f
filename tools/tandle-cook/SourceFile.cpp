/*
 * Loads one JSON content file and checks its fields, reporting problems to the caller's
 * CookDiagnostics instead of throwing parse errors. Read yields a SourceFile only once the text
 * has parsed to an object, so Field can look names up directly. The raw text is kept beside the
 * parsed value because the line numbers in messages come from searching it.
 */
#include "SourceFile.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/RegularFile.h"

namespace {

std::size_t LineAt(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

// The line of the text the message quotes ("number overflow parsing '1e999'"); 0 when it quotes none.
std::size_t LineOfQuoted(const std::string& text, const std::string& message) {
    const auto open = message.find('\''), close = message.rfind('\'');
    // A lone quote makes close equal open, and an empty pair makes it open + 1; neither leaves
    // anything to search for.
    if (open == std::string::npos || close <= open + 1) return 0;
    const auto at = text.find(message.substr(open + 1, close - open - 1));
    return at == std::string::npos ? 0 : LineAt(text, at);
}

const char* TypeName(nlohmann::json::value_t type) {
    switch (type) {
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a whole number";
    }
}

bool HasType(const nlohmann::json& value, nlohmann::json::value_t type) {
    // The parser stores non-negative integers as number_unsigned, so comparing type() directly
    // would refuse a plain 5.
    if (type == nlohmann::json::value_t::number_integer) return value.is_number_integer();
    return value.type() == type;
}

}  // namespace

std::optional<SourceFile> SourceFile::Read(const std::string& root, const std::string& path, CookDiagnostics& diagnostics) {
    // Regular files only, of a bounded size: a FIFO would hang the cooker and a device fill its memory.
    engine::RegularFileRead read = engine::ReadRegularFile(std::filesystem::path(root) / path, MaxFileBytes);
    if (!read.Ok()) {
        diagnostics.Error(path, 0, read.outcome == engine::RegularFileRead::Outcome::Missing ? "cannot open the file" : read.error);
        return std::nullopt;
    }
    SourceFile file{path, std::move(read.bytes), {}};
    try {
        file.json = nlohmann::json::parse(file.text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position counts from 1, while LineAt takes an offset from 0.
        diagnostics.Error(path, LineAt(file.text, e.byte == 0 ? 0 : e.byte - 1), fmt::format("not valid JSON: {}", e.what()));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {   // a number too large for a double ("1e999")
        // This exception carries no byte position, so the line is found through the token quoted
        // in its message.
        diagnostics.Error(path, LineOfQuoted(file.text, e.what()), fmt::format("not valid JSON: {}", e.what()));
        return std::nullopt;
    }
    if (!file.json.is_object()) {
        diagnostics.Error(path, 1, "the file must hold one JSON object");
        return std::nullopt;
    }
    return file;
}

std::size_t SourceFile::LineOf(const std::string& field) const {
    // The surrounding quotes keep id from matching inside "width".
    const auto offset = text.find("\"" + field + "\"");
    return offset == std::string::npos ? 0 : LineAt(text, offset);
}

const nlohmann::json* SourceFile::Field(const char* name, nlohmann::json::value_t type, CookDiagnostics& diagnostics) const {
    auto it = json.find(name);
    if (it == json.end()) {
        diagnostics.Error(path, 0, fmt::format("field {} is missing", name));
        return nullptr;
    }
    if (!HasType(*it, type)) {
        diagnostics.Error(path, LineOf(name), fmt::format("field {} must be {}", name, TypeName(type)));
        return nullptr;
    }
    // Points into this object's json, so it must not outlive the SourceFile.
    return &*it;
}
