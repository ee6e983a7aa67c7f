#pragma once
// SaveStore: the key-value save-file library. Values live under string keys inside named files of one
// save folder; the store also has a default store, a file of its own in the same folder.
//
//   Save(key, value[, file])        replaces one key, keeps the others (one atomic, durable write)
//   SaveAll(file, entries)          replaces several keys in one atomic write
//   Load<T>(key[, file])            the value, or nothing (no file, no such key, damaged file)
//   LoadOr<T>(key, fallback[, file]) the value, or the fallback when the file or key is missing
//   FileExists(file), DeleteFile(file)
// Without a file name an operation works on the default store.
//
// Values are 32-bit integers, strings, or records (see SaveRecordWriter) stored field by field by name.
// On disk a file is readable JSON: one object whose members are the keys.
//
// File names are plain names inside the folder: empty names, names starting with '.', "..", and names
// holding '/', '\' or NUL are refused with an error line. A file that cannot be read back (not JSON,
// not an object, a key of the wrong kind, a record with a missing or mistyped field) is never
// overwritten or deleted: it is renamed to "<name>.damaged-yyyyMMdd-HHmmss", one error line says what,
// which file and where, and the file then counts as absent. All operations are serialised by one lock.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/save/SaveRecordReader.h"
#include "engine/save/SaveRecordWriter.h"

namespace engine {

template <class T>
concept SaveRecord = requires(T& record, const T& constRecord, SaveRecordWriter& writer, SaveRecordReader& reader) {
    T::VisitFields(constRecord, writer);
    T::VisitFields(record, reader);
};

template <class T>
concept SaveStorable = std::same_as<T, std::int32_t> || std::same_as<T, std::string> || SaveRecord<T>;

class SaveStore {
public:
    using Entry = std::pair<std::string, nlohmann::json>;
    static constexpr std::string_view DefaultStoreFile = "default_store.es3";

    // The folder is made on the first write when missing. Until one is set (or after an empty one),
    // it is the user's data folder, UserDirectories::Data(): the XDG one or the --data-dir override.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // With durability off the fsync calls are skipped (the writes stay atomic). On by default.
    static void SetDurable(bool durable);
    static bool Durable();
    // Read-only (inspection tools): writes and deletes are refused, damaged files stay where they are.
    static void SetReadOnly(bool readOnly);

    template <SaveStorable T>
    static Entry MakeEntry(std::string key, const T& value) {
        return {std::move(key), Encode(value)};
    }

    static bool SaveAll(std::string_view file, const std::vector<Entry>& entries);

    template <SaveStorable T>
    static bool Save(std::string key, const T& value, std::string_view file = DefaultStoreFile) {
        return SaveAll(file, {MakeEntry(std::move(key), value)});
    }

    template <SaveStorable T>
    static std::optional<T> Load(std::string_view key, std::string_view file = DefaultStoreFile) {
        return LoadDecoded<T>(key, file, /*missingIsDamage=*/true);
    }

    template <SaveStorable T>
    static T LoadOr(std::string_view key, const T& fallback, std::string_view file = DefaultStoreFile) {
        return LoadDecoded<T>(key, file, /*missingIsDamage=*/false).value_or(fallback);
    }

    static bool FileExists(std::string_view file);
    // Removes the file. False when there was no readable file (a damaged one is moved aside instead).
    static bool DeleteFile(std::string_view file);

    // Empty when the name stays inside the folder, else why it is refused.
    static std::string CheckFileName(std::string_view file);

private:
    template <SaveStorable T>
    static nlohmann::json Encode(const T& value) {
        if constexpr (SaveRecord<T>) {
            SaveRecordWriter writer;
            T::VisitFields(value, writer);
            return writer.Take();
        } else {
            return EncodeSaveField(value);
        }
    }

    template <SaveStorable T>
    static bool Decode(const nlohmann::json& json, T& out, std::string& error) {
        if constexpr (SaveRecord<T>) {
            if (!json.is_object()) {
                error = std::string("expected a record object, found ") + json.type_name();
                return false;
            }
            SaveRecordReader reader(json);
            T::VisitFields(out, reader);
            error = reader.Error();
            return reader.Ok();
        } else {
            return DecodeSaveField(json, out, error);
        }
    }

    template <SaveStorable T>
    static std::optional<T> LoadDecoded(std::string_view key, std::string_view file, bool missingIsDamage) {
        std::optional<T> result;
        LoadWith(key, file, missingIsDamage, [&result](const nlohmann::json& json) {
            T value{};
            std::string error;
            if (Decode(json, value, error)) result = std::move(value);
            return error;
        });
        return result;
    }

    // Under the lock: finds the key's JSON and hands it to `decode`, which answers an empty string or
    // what is wrong with it; a wrong value (or a missing key when that counts as damage) moves the file
    // aside.
    using Decoder = std::function<std::string(const nlohmann::json&)>;
    static void LoadWith(std::string_view key, std::string_view file, bool missingIsDamage, const Decoder& decode);
};

}  // namespace engine
