#pragma once
// SaveStore: the key-value save-file library. Values live under string keys inside named files of one
// save folder; the store also has a default store, a file of its own in the same folder.
//
//   Save(key, value[, file])         replaces one key, keeps the others (one atomic, durable write)
//   SaveAll(file, entries)           replaces several keys in one atomic write
//   Load<T>(key[, file])             the value, or nothing (no file, no such key, damaged file)
//   LoadOr<T>(key, fallback[, file]) the value, or the fallback when there is none
//   Peek<T>(key[, file])             as Load, but a query: a damaged file is reported and left in place
//   LoadReported<T>(key[, file])     as Load, and what reading the file found (missing, unreadable...)
//   FileExists(file), DeleteFile(file)
//   KeptCopies(file), Restore(file, copy)   the copies kept aside of a file, and putting one back
// Without a file name an operation works on the default store.
//
// Values are 32-bit integers, strings, or records (see SaveRecordWriter) stored field by field by name.
// On disk a file is JSON without indentation: one object whose members are the keys, with the format's
// version under FormatVersionKey. A missing key or record field is no damage: the key reads as absent,
// the field keeps the record's default, so files of older builds load. What this build does not know
// is kept when it writes: the file's other keys, and the fields of a stored record that the record
// written over it lacks (those of a newer build), so an older build's save loses nothing.
//
// File names are plain names inside the folder: empty names, names starting with '.', "..", and names
// holding '/', '\' or NUL are refused with an error line. A file that cannot be read as the format (not
// a regular file, larger than MaxFileBytes, not JSON, nested deeper than MaxNestingDepth, not an object,
// a key or field of the wrong kind) is never overwritten or deleted: Load and the writes rename it to
// "<name>.damaged-yyyyMMdd-HHmmss", one error line says what, which file and where, and the file then
// counts as absent. A file that exists but cannot be opened or read (no free descriptor, an I/O error)
// is left alone and not written. A file of a newer format is copied to "<name>.newer-yyyyMMdd-HHmmss"
// before this build first rewrites it. A write that would make a file larger than MaxFileBytes is
// refused (the file keeps its last good contents), so nothing is written that reading would refuse. A
// file that is a symbolic link is written through to its target. All operations are serialised by one
// lock.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/save/SaveValue.h"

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
    using Entry = std::pair<std::string, SaveValue>;
    // What reading does with a damaged file: move it aside (opening, writing) or report it only (queries).
    enum class Damage { MoveAside,
                        LeaveInPlace };
    // What reading a file found: nothing there, a file of the format, one that exists but could not be
    // opened or read (left alone), or a damaged one (moved aside, or left in place by queries).
    enum class FileState { Missing,
                           Ready,
                           Unreadable,
                           Damaged };
    struct ReadReport {
        FileState state = FileState::Missing;
        std::string reason;  // for Unreadable and Damaged: what is wrong (and where a moved file went)
    };
    template <class T>
    struct Loaded {
        std::optional<T> value;
        ReadReport report;
    };
    // Name parts of the copies kept aside: damaged files, files of a newer format, files replaced by Restore.
    static constexpr std::string_view DamagedMark = ".damaged-";
    static constexpr std::string_view NewerMark = ".newer-";
    static constexpr std::string_view ReplacedMark = ".replaced-";
    static constexpr std::string_view DefaultStoreFile = "default_store.es3";
    // Caps on what a file may be: a slot of today is about 40 KiB (two 10000-byte bitmaps in hex) and
    // three levels deep, so the size cap leaves room to grow 25 times. Past them the file is damaged and
    // the writer refuses to go past the size cap; the depth cap also keeps the writer's recursion and
    // the unknown keys it carries over small.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(1) << 20;
    static constexpr int MaxNestingDepth = 64;
    // The on-disk format's version, stored in every file written; files without one are version 1.
    static constexpr std::string_view FormatVersionKey = "SaveFormatVersion";
    static constexpr std::int32_t FormatVersion = 1;

    // The folder is made on the first write when missing. Until one is set (or after an empty one),
    // it is the user's data folder, UserDirectories::Data(): the XDG one or the --data-dir override.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // With durability off the fsync calls are skipped (the writes stay atomic). On by default.
    static void SetDurable(bool durable);
    static bool Durable();
    // Read-only (inspection tools): writes and deletes are refused, damaged files stay where they are.
    static void SetReadOnly(bool readOnly);
    // Runs after every change the store made to a file of its folder (a save, a deletion, a damaged
    // file moved aside), for a host that must copy the folder on (the web build's IndexedDB). It runs
    // under the store's lock and must not use the store. Empty: nothing runs.
    static void SetAfterChange(std::function<void()> afterChange);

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
        return LoadDecoded<T>(key, file, Damage::MoveAside);
    }

    template <SaveStorable T>
    static T LoadOr(std::string_view key, const T& fallback, std::string_view file = DefaultStoreFile) {
        return LoadDecoded<T>(key, file, Damage::MoveAside).value_or(fallback);
    }

    template <SaveStorable T>
    static Loaded<T> LoadReported(std::string_view key, std::string_view file = DefaultStoreFile) {
        Loaded<T> loaded;
        loaded.report = LoadWith(key, file, Damage::MoveAside, DecoderInto(loaded.value));
        return loaded;
    }

    template <SaveStorable T>
    static std::optional<T> Peek(std::string_view key, std::string_view file = DefaultStoreFile) {
        return LoadDecoded<T>(key, file, Damage::LeaveInPlace);
    }

    // Whether something is there under the name (a query: nothing is read or moved).
    static bool FileExists(std::string_view file);
    // Removes the file. False when there was no readable file (a damaged one is moved aside instead).
    static bool DeleteFile(std::string_view file);

    // The names of the copies kept aside of `file` (damaged, newer-format and replaced ones), oldest first.
    static std::vector<std::string> KeptCopies(std::string_view file);
    // Puts a kept copy back as `file`, keeping the current file (when there is one) aside as
    // "<file>.replaced-yyyyMMdd-HHmmss". A copy that does not read as the format is refused. Empty on
    // success, else why nothing was changed.
    static std::string Restore(std::string_view file, std::string_view copy);

    // Empty when the name stays inside the folder, else why it is refused.
    static std::string CheckFileName(std::string_view file);

private:
    template <SaveStorable T>
    static SaveValue Encode(const T& value) {
        if constexpr (SaveRecord<T>) {
            SaveRecordWriter writer;
            T::VisitFields(value, writer);
            return writer.Take();
        } else {
            return EncodeSaveField(value);
        }
    }

    template <SaveStorable T>
    static bool Decode(const SaveValue& stored, T& out, std::string& error) {
        if constexpr (SaveRecord<T>) {
            SaveRecordReader reader(stored);
            T::VisitFields(out, reader);
            error = reader.Error();
            return reader.Ok();
        } else {
            return DecodeSaveField(stored, out, error);
        }
    }

    using Decoder = std::function<std::string(const SaveValue&)>;

    template <SaveStorable T>
    static Decoder DecoderInto(std::optional<T>& result) {
        return [&result](const SaveValue& stored) {
            T value{};
            std::string error;
            if (Decode(stored, value, error)) result = std::move(value);
            return error;
        };
    }

    template <SaveStorable T>
    static std::optional<T> LoadDecoded(std::string_view key, std::string_view file, Damage damage) {
        std::optional<T> result;
        LoadWith(key, file, damage, DecoderInto(result));
        return result;
    }

    // Under the lock: finds the key's value and hands it to `decode`, which answers an empty string or
    // what is wrong with it; a damaged file or a wrong value is handled as `damage` says.
    static ReadReport LoadWith(std::string_view key, std::string_view file, Damage damage, const Decoder& decode);
};

}  // namespace engine
