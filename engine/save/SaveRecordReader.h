#pragma once
// SaveRecordReader: visits a record's fields (see SaveRecordWriter) and reads each by its name from a
// record value. A field that is missing keeps the value it has (the record's default), so files of
// older builds load; a field of the wrong kind stops the reading and is described by Error(), as is
// a value that is no record at all.
#include "engine/save/SaveFieldValue.h"

namespace engine {

class SaveRecordReader {
public:
    explicit SaveRecordReader(const SaveValue& record);

    void operator()(const char* name, std::int32_t& value);
    void operator()(const char* name, std::int64_t& value);
    void operator()(const char* name, bool& value);
    void operator()(const char* name, std::string& value);
    void operator()(const char* name, SaveBytes& value);
    void operator()(const char* name, SaveIntMap& value);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    template <class Field>
    void Read(const char* name, Field& value);

    const SaveValue& record_;
    std::string error_;
};

}  // namespace engine
