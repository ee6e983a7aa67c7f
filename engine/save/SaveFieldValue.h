#pragma once
// The value kinds a save file stores, and their JSON form:
//   32- and 64-bit integers  -> JSON integers (range-checked when read back)
//   bool                     -> true / false
//   string                   -> JSON string (UTF-8)
//   bytes                    -> a string of lowercase hex digits, two per byte
//   map string -> int32      -> a JSON object of integers
// Decode* answer false and describe the mismatch in `error` when the JSON is not of the asked kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using SaveBytes = std::vector<std::uint8_t>;
using SaveIntMap = std::map<std::string, std::int32_t>;

nlohmann::json EncodeSaveField(std::int32_t value);
nlohmann::json EncodeSaveField(std::int64_t value);
nlohmann::json EncodeSaveField(bool value);
nlohmann::json EncodeSaveField(const std::string& value);
nlohmann::json EncodeSaveField(const SaveBytes& value);
nlohmann::json EncodeSaveField(const SaveIntMap& value);

bool DecodeSaveField(const nlohmann::json& json, std::int32_t& out, std::string& error);
bool DecodeSaveField(const nlohmann::json& json, std::int64_t& out, std::string& error);
bool DecodeSaveField(const nlohmann::json& json, bool& out, std::string& error);
bool DecodeSaveField(const nlohmann::json& json, std::string& out, std::string& error);
bool DecodeSaveField(const nlohmann::json& json, SaveBytes& out, std::string& error);
bool DecodeSaveField(const nlohmann::json& json, SaveIntMap& out, std::string& error);

}  // namespace engine
