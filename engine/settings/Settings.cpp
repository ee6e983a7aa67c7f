#include "engine/settings/Settings.h"

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    nlohmann::json file = nlohmann::json::object();
    std::string path;
    std::map<std::string, std::string, std::less<>> overrides;   // as typed, read by the accessor asked
    std::set<std::string, std::less<>> warned;   // keys whose wrong type was already logged
};

Store& TheStore() {
    static Store store;
    return store;
}

// A command-line value as the type the caller asks for: "true"/"false", a number, or any text.
nlohmann::json ReadOverride(const std::string& text, nlohmann::json::value_t wanted) {
    using Type = nlohmann::json::value_t;
    if (wanted == Type::boolean && (text == "true" || text == "false")) return text == "true";
    if (wanted == Type::number_float) {
        double number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return number;
    }
    return text;   // text, or not of the wanted type (the accessor then warns)
}

// The value under the key (an override read as the wanted type, else the file's); nothing when
// neither holds it. `source` names where it came from, for the warning. Called under the lock.
std::optional<nlohmann::json> Find(std::string_view key, nlohmann::json::value_t wanted,
                                            std::string& source) {
    Store& store = TheStore();
    if (auto it = store.overrides.find(key); it != store.overrides.end()) {
        source = "the command line";
        return ReadOverride(it->second, wanted);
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
    if (!TheStore().warned.emplace(key).second) return;
    Log::Warning("Setting {} in {} must be {}; using the default", key, source, expected);
}

// The value as T when it has the wanted type; else the fallback, with one warning per key.
template <class T>
T Read(std::string_view key, T fallback, nlohmann::json::value_t wanted, const char* expected) {
    std::lock_guard lock(TheStore().mutex);
    std::string source;
    const auto value = Find(key, wanted, source);
    if (!value) return fallback;
    const bool fits = wanted == nlohmann::json::value_t::number_float ? value->is_number() : value->type() == wanted;
    if (fits) return value->get<T>();
    WarnWrongType(key, source, expected);
    return fallback;
}

}  // namespace

void Settings::LoadFile(const std::string& path) {
    nlohmann::json loaded = nlohmann::json::object();
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        try {
            loaded = nlohmann::json::parse(bytes.str());
            if (!loaded.is_object()) {
                Log::Error("Settings file {} is not a JSON object; using the defaults", path);
                loaded = nlohmann::json::object();
            }
        } catch (const nlohmann::json::parse_error& e) {
            Log::Error("Settings file {} is not valid JSON (byte {}); using the defaults", path, e.byte);
            loaded = nlohmann::json::object();
        }
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file = std::move(loaded);
    store.path = path;
    store.warned.clear();
}

bool Settings::Override(std::string_view assignment, std::string& error) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "a setting is written key=value, not '" + std::string(assignment) + "'";
        return false;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.overrides.insert_or_assign(std::string(assignment.substr(0, equals)),
                                     std::string(assignment.substr(equals + 1)));
    return true;
}

void Settings::Clear() {
    Store& store = TheStore();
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

}  // namespace engine
