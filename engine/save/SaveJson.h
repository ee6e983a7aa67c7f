/*
 * Completes SaveValue::Json and gives the save code direct access to the JSON inside a SaveValue.
 * WrapJson and JsonOf cross that border in either direction.
 */
#pragma once
// Inside the save library only: a SaveValue is a JSON value, and the field kinds' JSON forms.
#include <nlohmann/json.hpp>

#include "engine/save/SaveFieldValue.h"
#include "engine/save/SaveValue.h"

namespace engine {

struct SaveValue::Json {
    nlohmann::json value;
};

inline SaveValue WrapJson(nlohmann::json json) {
    return SaveValue(std::make_unique<SaveValue::Json>(SaveValue::Json{std::move(json)}));
}
// The reference points into `value`, so it must not be used after that value is gone.
inline const nlohmann::json& JsonOf(const SaveValue& value) { return value.Get().value; }

// Readers and writers choose an overload by the field's static type, so a new kind needs one here
// and one among the FieldFromJson functions.
nlohmann::json FieldToJson(std::int32_t value);
nlohmann::json FieldToJson(std::int64_t value);
nlohmann::json FieldToJson(bool value);
nlohmann::json FieldToJson(const std::string& value);
nlohmann::json FieldToJson(const SaveBytes& value);
nlohmann::json FieldToJson(const SaveIntMap& value);

bool FieldFromJson(const nlohmann::json& json, std::int32_t& out, std::string& error);
bool FieldFromJson(const nlohmann::json& json, std::int64_t& out, std::string& error);
bool FieldFromJson(const nlohmann::json& json, bool& out, std::string& error);
bool FieldFromJson(const nlohmann::json& json, std::string& out, std::string& error);
bool FieldFromJson(const nlohmann::json& json, SaveBytes& out, std::string& error);
bool FieldFromJson(const nlohmann::json& json, SaveIntMap& out, std::string& error);

}  // namespace engine
