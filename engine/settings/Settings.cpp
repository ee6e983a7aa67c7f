#include "engine/settings/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/save/AtomicFile.h"

namespace engine {
namespace {

struct Values {
    std::mutex mutex;
    nlohmann::json file = nlohmann::json::object();
    std::string path;
    // The command line's, as typed, read by the accessor asked; and the player's stored choices.
    std::map<std::string, std::string, std::less<>> overrides;
    std::set<std::string, std::less<>> warned;  // keys whose wrong type was already logged
};

Values& TheValues() {
    static Values store;
    return store;
}

// A command-line or environment value as the type the caller asks for: "true"/"false", a number, or any text.
nlohmann::json ReadOverride(const std::string& text, nlohmann::json::value_t wanted) {
    using Type = nlohmann::json::value_t;
    if (wanted == Type::boolean && (text == "true" || text == "false")) return text == "true";
    if (wanted == Type::number_float) {
        double number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return number;
    }
    return text;  // text, or not of the wanted type (the accessor then warns)
}

// The value under the key (an override, else the environment's, read as the wanted type, else the
// file's); nothing when none holds it. `source` names where it came from, for the warning. Called
// under the lock.
std::optional<nlohmann::json> Find(std::string_view key, nlohmann::json::value_t wanted,
                                   std::string& source) {
    Values& store = TheValues();
    if (auto it = store.overrides.find(key); it != store.overrides.end()) {
        source = "the command line";
        return ReadOverride(it->second, wanted);
    }
    const std::string variable = Settings::EnvironmentVariable(key);
    if (const char* value = std::getenv(variable.c_str()); value && *value) {
        source = "environment variable " + variable;
        return ReadOverride(value, wanted);
    }
    const nlohmann::json* node = &store.file;
    std::string_view rest = key;
    while (node) {
        const auto dot = rest.find('.');
        const std::string part(rest.substr(0, dot));
        if (!node->is_object()) return std::nullopt;
        auto child = node->find(part);
        if (child == node->end()) return std::nullopt;
        node = &*child;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    source = "settings file " + store.path;
    return *node;
}

void WarnWrongType(std::string_view key, const std::string& source, const char* expected) {
    if (!TheValues().warned.emplace(key).second) return;
    Log::Warning("Setting {} in {} must be {}; using the default", key, source, expected);
}

// The value as T when it has the wanted type; else the fallback, with one warning per key.
template <class T>
T Read(std::string_view key, T fallback, nlohmann::json::value_t wanted, const char* expected) {
    std::lock_guard lock(TheValues().mutex);
    std::string source;
    const auto value = Find(key, wanted, source);
    if (!value) return fallback;
    const bool fits = wanted == nlohmann::json::value_t::number_float ? value->is_number() : value->type() == wanted;
    if (fits) return value->get<T>();
    WarnWrongType(key, source, expected);
    return fallback;
}

// Caps on the file: settings are a few lines, and nesting past a few levels is no settings file
// (the writer recurses per level, so a 100,000-deep list would exhaust it).
constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(1) << 20;
constexpr int MaxNestingDepth = 64;

struct TooDeep {};

// The file's object; an empty one for a missing file; nothing, with `problem`, for a damaged one (or
// one that is no regular file, or past the cap).
std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& problem) {
    const RegularFileRead file = ReadRegularFile(path, MaxFileBytes);
    if (file.outcome == RegularFileRead::Outcome::Missing) return nlohmann::json::object();
    if (!file.Ok()) {
        problem = file.error;
        return std::nullopt;
    }
    // The parser stops at a NUL byte as at the end; what follows it is damage all the same.
    if (const auto nul = file.bytes.find('\0'); nul != std::string::npos) {
        problem = "is not valid JSON (byte " + std::to_string(nul + 1) + ")";
        return std::nullopt;
    }
    // Keys seen in each open object, to name a key written twice (its values stay unlogged).
    std::vector<std::set<std::string, std::less<>>> keysSeen;
    const nlohmann::json::parser_callback_t check = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start)
            if (depth >= MaxNestingDepth) throw TooDeep{};
        if (event == Event::object_start) keysSeen.emplace_back();
        if (event == Event::object_end && !keysSeen.empty()) keysSeen.pop_back();
        if (event == Event::key && !keysSeen.empty() && !keysSeen.back().insert(parsed.get<std::string>()).second)
            Log::Warning("Settings file {} holds the key {} more than once; the last one is used", path, parsed.get<std::string>());
        return true;
    };
    try {
        auto json = nlohmann::json::parse(file.bytes, check);
        if (json.is_object()) return json;
        problem = "is not a JSON object";
    } catch (const TooDeep&) {
        problem = "is nested more than " + std::to_string(MaxNestingDepth) + " levels deep";
    } catch (const nlohmann::json::parse_error& e) {
        problem = "is not valid JSON (byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::exception&) {
        problem = "is not valid JSON (a number too large to hold)";
    }
    return std::nullopt;
}

// Sets the value at the dotted key, making the objects on the way; false when a value other than an
// object is in the way.
bool SetAt(nlohmann::json& root, std::string_view key, bool value) {
    nlohmann::json* node = &root;
    for (auto dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.')) {
        nlohmann::json& child = (*node)[std::string(key.substr(0, dot))];
        if (child.is_null()) child = nlohmann::json::object();
        if (!child.is_object()) return false;
        node = &child;
        key.remove_prefix(dot + 1);
    }
    (*node)[std::string(key)] = value;
    return true;
}

}  // namespace

void Settings::LoadFile(const std::string& path) {
    std::string problem;
    auto loaded = ReadFile(path, problem);
    if (!loaded) Log::Error("Settings file {} {}; using the defaults", path, problem);
    Values& store = TheValues();
    std::lock_guard lock(store.mutex);
    store.file = loaded ? std::move(*loaded) : nlohmann::json::object();
    store.path = path;
    store.warned.clear();
}

bool Settings::Store(std::string_view key, bool value, std::string& error) {
    Values& store = TheValues();
    std::lock_guard lock(store.mutex);
    store.overrides.insert_or_assign(std::string(key), value ? "true" : "false");
    if (store.path.empty()) {
        error = "no settings file is in use";
        return false;
    }
    std::string problem;
    auto file = ReadFile(store.path, problem);
    if (!file) {
        error = "settings file " + store.path + " " + problem + "; it is left as it is";
        return false;
    }
    if (!SetAt(*file, key, value)) {
        error = "settings file " + store.path + " holds a value where " + std::string(key) + " needs an object";
        return false;
    }
    std::filesystem::path target(store.path);
    std::error_code ec;
    // A linked file stays one file: the choice goes into the link's target, the link stays.
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec || !std::filesystem::is_regular_file(target, ec)) {
            error = "settings file " + store.path + " is a symbolic link that leads to no file; it is left as it is";
            return false;
        }
    }
    std::filesystem::create_directories(target.parent_path(), ec);
    error = WriteFileAtomically(target, file->dump(2) + "\n", true, 0600);
    return error.empty();
}

bool Settings::Override(std::string_view assignment, std::string& error) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "a setting is written key=value, not '" + std::string(assignment) + "'";
        return false;
    }
    Values& store = TheValues();
    std::lock_guard lock(store.mutex);
    store.overrides.insert_or_assign(std::string(assignment.substr(0, equals)),
                                     std::string(assignment.substr(equals + 1)));
    return true;
}

void Settings::Clear() {
    Values& store = TheValues();
    std::lock_guard lock(store.mutex);
    store.file = nlohmann::json::object();
    store.path.clear();
    store.overrides.clear();
    store.warned.clear();
}

std::string Settings::String(std::string_view key, const std::string& fallback) {
    return Read<std::string>(key, fallback, nlohmann::json::value_t::string, "text");
}

double Settings::Number(std::string_view key, double fallback) {
    return Read<double>(key, fallback, nlohmann::json::value_t::number_float, "a number");
}

bool Settings::Bool(std::string_view key, bool fallback) {
    return Read<bool>(key, fallback, nlohmann::json::value_t::boolean, "true or false");
}

std::string Settings::EnvironmentVariable(std::string_view key) {
    std::string name = "TANDLE_";
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace engine
