/*
 * Converts each field kind to JSON and back, and holds the SaveValue members that need the
 * complete Json type. The FieldFromJson overloads check the kind before they read, since the JSON
 * library would otherwise throw or convert silently. They report a failure through Mismatch or a
 * message of their own and answer false.
 */
#include "engine/save/SaveFieldValue.h"

#include "engine/save/SaveJson.h"

#include <limits>

namespace engine {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Takes both letter cases, although writing produces lowercase only; -1 marks any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Always answers false, so a caller can set the message and fail in one return statement.
bool Mismatch(std::string& error, const char* expected, const nlohmann::json& json) {
    error = std::string("expected ") + expected + ", found " + json.type_name();
    return false;
}

}  // namespace

SaveValue::SaveValue() : json_(std::make_unique<Json>()) {}
SaveValue::SaveValue(std::unique_ptr<Json> json) : json_(std::move(json)) {}
// Copies are deep: each SaveValue owns its own Json. A moved-from value holds a null pointer and
// must be assigned again before it is copied.
SaveValue::SaveValue(const SaveValue& other) : json_(std::make_unique<Json>(*other.json_)) {}
SaveValue::SaveValue(SaveValue&& other) noexcept = default;
SaveValue& SaveValue::operator=(const SaveValue& other) {
    if (this != &other) json_ = std::make_unique<Json>(*other.json_);
    return *this;
}
SaveValue& SaveValue::operator=(SaveValue&& other) noexcept = default;
SaveValue::~SaveValue() = default;

SaveValue EncodeSaveField(std::int32_t value) { return WrapJson(FieldToJson(value)); }
SaveValue EncodeSaveField(const std::string& value) { return WrapJson(FieldToJson(value)); }

bool DecodeSaveField(const SaveValue& value, std::int32_t& out, std::string& error) {
    return FieldFromJson(JsonOf(value), out, error);
}
bool DecodeSaveField(const SaveValue& value, std::string& out, std::string& error) {
    return FieldFromJson(JsonOf(value), out, error);
}

nlohmann::json FieldToJson(std::int32_t value) { return value; }
nlohmann::json FieldToJson(std::int64_t value) { return value; }
nlohmann::json FieldToJson(bool value) { return value; }
nlohmann::json FieldToJson(const std::string& value) { return value; }

// The high half of each byte comes first: the bytes 10 and 255 become "0aff".
nlohmann::json FieldToJson(const SaveBytes& value) {
    std::string hex(value.size() * 2, '0');
    for (std::size_t i = 0; i < value.size(); ++i) {
        hex[2 * i] = HexDigits[value[i] >> 4];
        hex[2 * i + 1] = HexDigits[value[i] & 0x0f];
    }
    return hex;
}

nlohmann::json FieldToJson(const SaveIntMap& value) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, number] : value) object[key] = number;
    return object;
}

bool FieldFromJson(const nlohmann::json& json, std::int64_t& out, std::string& error) {
    // Checked before the signed read, which would wrap: 9223372036854775808 would come back
    // negative. The signed type check below does not catch it, as it accepts unsigned integers
    // too.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return Mismatch(error, "a 64-bit integer", json);
    if (!json.is_number_integer()) return Mismatch(error, "a 64-bit integer", json);
    out = json.get<std::int64_t>();
    return true;
}

// Reads through the 64-bit overload and then narrows, so 2147483648 is refused instead of
// wrapping. The message is replaced by one that names 32 bits, and `out` is written only on
// success.
bool FieldFromJson(const nlohmann::json& json, std::int32_t& out, std::string& error) {
    std::int64_t wide = 0;
    if (!FieldFromJson(json, wide, error) || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
        return Mismatch(error, "a 32-bit integer", json);
    out = static_cast<std::int32_t>(wide);
    return true;
}

bool FieldFromJson(const nlohmann::json& json, bool& out, std::string& error) {
    if (!json.is_boolean()) return Mismatch(error, "true or false", json);
    out = json.get<bool>();
    return true;
}

bool FieldFromJson(const nlohmann::json& json, std::string& out, std::string& error) {
    if (!json.is_string()) return Mismatch(error, "a string", json);
    out = json.get<std::string>();
    return true;
}

// Fills `out` as it goes, so after a bad digit it is already resized and partly overwritten.
bool FieldFromJson(const nlohmann::json& json, SaveBytes& out, std::string& error) {
    if (!json.is_string()) return Mismatch(error, "a string of hex digits", json);
    const auto& hex = json.get_ref<const std::string&>();
    if (hex.size() % 2 != 0) {
        error = "expected an even number of hex digits, found " + std::to_string(hex.size());
        return false;
    }
    out.resize(hex.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = HexValue(hex[2 * i]), low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            // The position is that of the pair's first digit: for "12g4" and for "124g" alike it
            // is 2.
            error = "expected hex digits, found a different character at digit " + std::to_string(2 * i);
            return false;
        }
        // Digits '3' and 'f' give 3 << 4 | 15 = 63.
        out[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

bool FieldFromJson(const nlohmann::json& json, SaveIntMap& out, std::string& error) {
    if (!json.is_object()) return Mismatch(error, "an object of integers", json);
    // The stored object replaces the map, so entries it lacks do not survive from the defaults. A
    // bad entry ends the loop with the earlier ones already stored.
    out.clear();
    for (const auto& [key, value] : json.items()) {
        std::int32_t number = 0;
        if (!FieldFromJson(value, number, error)) {
            // Puts the key in front of the inner message, as in "entry 'a': expected a 32-bit
            // integer, found string".
            error = "entry '" + key + "': " + error;
            return false;
        }
        out[key] = number;
    }
    return true;
}

}  // namespace engine
