#pragma once
// SaveValue: one value as a save file holds it (an integer, a string, a record of fields...). Callers
// make and read them only through EncodeSaveField / DecodeSaveField and the record reader and writer;
// what it is made of on disk stays inside the save library (SaveJson.h).
#include <memory>

namespace engine {

class SaveValue {
public:
    struct Json;  // the JSON form, defined in SaveJson.h

    SaveValue();
    explicit SaveValue(std::unique_ptr<Json> json);
    SaveValue(const SaveValue& other);
    SaveValue(SaveValue&& other) noexcept;
    SaveValue& operator=(const SaveValue& other);
    SaveValue& operator=(SaveValue&& other) noexcept;
    ~SaveValue();

    Json& Get() { return *json_; }
    const Json& Get() const { return *json_; }

private:
    std::unique_ptr<Json> json_;
};

}  // namespace engine
