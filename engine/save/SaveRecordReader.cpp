/*
 * Looks up each visited field by name in a JSON object and converts it into the caller's variable,
 * through one template behind the typed overloads. The first error is kept and turns later calls
 * into no-ops, so a single check after the visit covers the whole record.
 */
#include "engine/save/SaveRecordReader.h"

#include "engine/save/SaveJson.h"

namespace engine {

// Checked up front because find on a non-object finds nothing: a number would otherwise pass as a
// record with every field missing.
SaveRecordReader::SaveRecordReader(const SaveValue& record) : record_(record) {
    if (!JsonOf(record_).is_object())
        error_ = std::string("expected a record object, found ") + JsonOf(record_).type_name();
}

template <class Field>
void SaveRecordReader::Read(const char* name, Field& value) {
    if (!error_.empty()) return;
    const auto& object = JsonOf(record_);
    const auto it = object.find(name);
    if (it == object.end()) return;  // written by a build without the field: the default stands
    std::string mismatch;
    if (!FieldFromJson(*it, value, mismatch)) error_ = std::string("field '") + name + "': " + mismatch;
}

void SaveRecordReader::operator()(const char* name, std::int32_t& value) { Read(name, value); }
void SaveRecordReader::operator()(const char* name, std::int64_t& value) { Read(name, value); }
void SaveRecordReader::operator()(const char* name, bool& value) { Read(name, value); }
void SaveRecordReader::operator()(const char* name, std::string& value) { Read(name, value); }
void SaveRecordReader::operator()(const char* name, SaveBytes& value) { Read(name, value); }
void SaveRecordReader::operator()(const char* name, SaveIntMap& value) { Read(name, value); }

}  // namespace engine
