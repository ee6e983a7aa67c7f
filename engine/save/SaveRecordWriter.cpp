/*
 * Collects a record's fields in one JSON object, each converted by the FieldToJson overload for
 * its type.
 */
#include "engine/save/SaveRecordWriter.h"

#include "engine/save/SaveJson.h"

namespace engine {

// Starts as an empty object, not null, so a record without fields is still one that
// SaveRecordReader accepts.
SaveRecordWriter::SaveRecordWriter() : record_(WrapJson(nlohmann::json::object())) {}

template <class Field>
void SaveRecordWriter::Write(const char* name, const Field& value) {
    // Writing a name again replaces its earlier value.
    record_.Get().value[name] = FieldToJson(value);
}

void SaveRecordWriter::operator()(const char* name, std::int32_t value) { Write(name, value); }
void SaveRecordWriter::operator()(const char* name, std::int64_t value) { Write(name, value); }
void SaveRecordWriter::operator()(const char* name, bool value) { Write(name, value); }
void SaveRecordWriter::operator()(const char* name, const std::string& value) { Write(name, value); }
void SaveRecordWriter::operator()(const char* name, const SaveBytes& value) { Write(name, value); }
void SaveRecordWriter::operator()(const char* name, const SaveIntMap& value) { Write(name, value); }

}  // namespace engine
