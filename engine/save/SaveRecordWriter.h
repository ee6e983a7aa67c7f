#pragma once
// SaveRecordWriter: visits a record's fields and writes each under its name into a JSON object.
// A record opts in with
//   template <class Self, class Visitor> static void VisitFields(Self& self, Visitor& visit);
// calling visit("FieldName", self.Field) for every field; the same function drives SaveRecordReader.
#include "engine/save/SaveFieldValue.h"

namespace engine {

class SaveRecordWriter {
public:
    template <class Field>
    void operator()(const char* name, const Field& value) {
        object_[name] = EncodeSaveField(value);
    }

    nlohmann::json Take() { return std::move(object_); }

private:
    nlohmann::json object_ = nlohmann::json::object();
};

}  // namespace engine
