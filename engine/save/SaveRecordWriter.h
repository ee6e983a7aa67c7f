#pragma once
// SaveRecordWriter: visits a record's fields and writes each under its name into a record value.
// A record opts in with
//   template <class Self, class Visitor> static void VisitFields(Self& self, Visitor& visit);
// calling visit("FieldName", self.Field) for every field; the same function drives SaveRecordReader.
#include "engine/save/SaveFieldValue.h"

namespace engine {

class SaveRecordWriter {
public:
    SaveRecordWriter();

    void operator()(const char* name, std::int32_t value);
    void operator()(const char* name, std::int64_t value);
    void operator()(const char* name, bool value);
    void operator()(const char* name, const std::string& value);
    void operator()(const char* name, const SaveBytes& value);
    void operator()(const char* name, const SaveIntMap& value);

    SaveValue Take() { return std::move(record_); }

private:
    template <class Field>
    void Write(const char* name, const Field& value);

    SaveValue record_;
};

}  // namespace engine
