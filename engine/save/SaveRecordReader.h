#pragma once
// SaveRecordReader: visits a record's fields (see SaveRecordWriter) and reads each by its name from a
// JSON object. Every field must be present and of its kind; the first one that is not stops the
// reading and is described by Error().
#include "engine/save/SaveFieldValue.h"

namespace engine {

class SaveRecordReader {
public:
    explicit SaveRecordReader(const nlohmann::json& object) : object_(object) {}

    template <class Field>
    void operator()(const char* name, Field& value) {
        if (!error_.empty()) return;
        const auto it = object_.find(name);
        if (it == object_.end()) {
            error_ = std::string("field '") + name + "' is missing";
            return;
        }
        std::string mismatch;
        if (!DecodeSaveField(*it, value, mismatch)) error_ = std::string("field '") + name + "': " + mismatch;
    }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    const nlohmann::json& object_;
    std::string error_;
};

}  // namespace engine
