#pragma once
// The value kinds a save file stores, and their on-disk (JSON) form:
//   32- and 64-bit integers  -> JSON integers (range-checked when read back)
//   bool                     -> true / false
//   string                   -> JSON string (UTF-8)
//   bytes                    -> a string of lowercase hex digits, two per byte
//   map string -> int32      -> a JSON object of integers
// Decode* answer false and describe the mismatch in `error` when the value is not of the asked kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/save/SaveValue.h"

namespace engine {

using SaveBytes = std::vector<std::uint8_t>;
using SaveIntMap = std::map<std::string, std::int32_t>;

SaveValue EncodeSaveField(std::int32_t value);
SaveValue EncodeSaveField(const std::string& value);

bool DecodeSaveField(const SaveValue& value, std::int32_t& out, std::string& error);
bool DecodeSaveField(const SaveValue& value, std::string& out, std::string& error);

}  // namespace engine
