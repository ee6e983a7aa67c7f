/*
 * Keeps each save file as one JSON object and works on it whole: a save reads the file, replaces
 * members and writes everything back, while a load reads it and hands one member to a decoder.
 * Settings sit in one process-wide StoreState behind a mutex that is not recursive; the public
 * operations take it, and the helpers here that read the state expect it held. ReadDocument's
 * DocumentState tells a caller whether to start from nothing, use the JSON or leave the file
 * alone.
 */
#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/UserDirectories.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/SaveJson.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct StoreState {
    std::mutex mutex;
    fs::path folder;   // empty: the user's data folder
    bool durable = true;
    bool readOnly = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The caller holds the mutex. The default folder is asked for on each call and not stored, so
// setting an empty folder brings it back.
fs::path FolderLocked() {
    const auto& folder = State().folder;
    return folder.empty() ? fs::path(UserDirectories::Data()) : folder;
}

// What reading a file found: nothing there, a JSON object, or a file that must be left alone.
enum class DocumentState { Absent, Ready, Unusable };

struct Document {
    DocumentState state = DocumentState::Absent;
    nlohmann::json json;
};

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<name>.damaged-yyyyMMdd-HHmmss", with "-2", "-3"... when that name is taken already.
fs::path AsidePathFor(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + LocalStamp();
    fs::path aside = base;
    // rename() replaces an existing file without asking, so a free name is looked for first;
    // otherwise an earlier damaged copy could be lost.
    for (int n = 2; fs::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// A rename or removal changes the folder, not the file, so the folder must be synced for the
// change to outlast a power cut. Best effort: a folder that cannot be opened is skipped silently.
void SyncFolderIfDurable(const fs::path& folder) {
    if (!State().durable) return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

using Damage = SaveStore::Damage;

// Keeps a damaged file under another name so nothing writes over it; one error line tells the story.
// Left in place instead for queries and read-only tools.
DocumentState HandleDamage(const fs::path& path, const std::string& where, Damage damage) {
    if (damage == Damage::LeaveInPlace || State().readOnly) {
        Log::Error("Save file damaged: {}: {}; left as it is", path.string(), where);
        return DocumentState::Unusable;
    }
    const fs::path aside = AsidePathFor(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("Save file damaged: {}: {}; it could not be moved aside ({}), so it is left as it is and not written",
                   path.string(), where, std::strerror(errno));
        return DocumentState::Unusable;
    }
    SyncFolderIfDurable(path.parent_path());
    Log::Error("Save file damaged: {}: {}; moved aside to {} and counted as empty", path.string(), where,
               aside.filename().string());
    // Absent lets SaveAll go on with a fresh object; the keys of the file moved aside are not
    // carried over.
    return DocumentState::Absent;
}

struct TooDeep {};

// Parses a whole file, refusing nesting past the cap before it is built (the writer recurses per level).
nlohmann::json ParseBounded(const std::string& bytes) {
    // The callback sees the top-level value at depth 0. With a cap of 64, the 64th level starts at
    // depth 63 and passes, the 65th starts at 64 and throws. Returning true keeps the element;
    // false would drop it from the result.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)
            if (depth >= SaveStore::MaxNestingDepth) throw TooDeep{};
        return true;
    };
    return nlohmann::json::parse(bytes, limitDepth);
}

// Empty when the file's version is one this build reads, else what is wrong with it.
std::string CheckVersion(const fs::path& path, const nlohmann::json& json) {
    const auto it = json.find(std::string(SaveStore::FormatVersionKey));
    if (it == json.end()) return "";
    // get runs only once the value is known to be an integer. 0, 1.0 and "1" are all refused,
    // while 2 passes with a warning when FormatVersion is 1.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1)
        return "key '" + std::string(SaveStore::FormatVersionKey) + "' is not a format version (a whole number from 1)";
    if (it->get<std::int64_t>() > SaveStore::FormatVersion)
        Log::Warning("Save file {} is of format {}, newer than this build's {}: what this build knows of it is read",
                     path.string(), it->dump(), SaveStore::FormatVersion);
    return "";
}

// A failed read says nothing about the contents, so that file is Unusable but keeps its name.
// Refused, malformed or wrongly versioned files go to HandleDamage, whose answer depends on the
// damage argument, the read-only setting and whether the rename worked.
Document ReadDocument(const fs::path& path, Damage damage) {
    const RegularFileRead file = ReadRegularFile(path, SaveStore::MaxFileBytes);
    switch (file.outcome) {
    case RegularFileRead::Outcome::Missing: return {};
    case RegularFileRead::Outcome::Failed:
        Log::Error("Save file unreadable: {}: {}", path.string(), file.error);
        return {DocumentState::Unusable, {}};
    case RegularFileRead::Outcome::Refused: return {HandleDamage(path, file.error, damage), {}};
    case RegularFileRead::Outcome::Read: break;
    }
    try {
        auto json = ParseBounded(file.bytes);
        if (!json.is_object())
            return {HandleDamage(path, std::string("expected a JSON object at the top, found ") + json.type_name(), damage), {}};
        if (const std::string wrong = CheckVersion(path, json); !wrong.empty()) return {HandleDamage(path, wrong, damage), {}};
        return {DocumentState::Ready, std::move(json)};
    } catch (const TooDeep&) {
        return {HandleDamage(path, "nested more than " + std::to_string(SaveStore::MaxNestingDepth) + " levels deep", damage), {}};
    } catch (const nlohmann::json::exception& e) {   // syntax errors, and numbers too large to hold
        return {HandleDamage(path, e.what(), damage), {}};
    }
}

bool RefuseWhenReadOnly(const fs::path& path) {
    if (!State().readOnly) return false;
    Log::Error("Save file not changed: {}: the save store is read-only", path.string());
    return true;
}

bool RefuseBadName(std::string_view file) {
    const std::string reason = SaveStore::CheckFileName(file);
    if (reason.empty()) return false;
    Log::Error("Save file name refused: \"{}\": {}", std::string(file), reason);
    return true;
}

// Without indentation: a file's size stays what its values are, however deep unknown keys nest.
std::string Serialize(const nlohmann::json& json) {
    // -1 means no line breaks or indentation, and false keeps non-ASCII text as UTF-8. With
    // replace, invalid UTF-8 becomes U+FFFD where the default would throw, so such a string is
    // saved altered but the save goes through.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteDocument(const fs::path& path, const nlohmann::json& json) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Save file not written: cannot make the folder {}: {}", path.parent_path().string(), ec.message());
        return false;
    }
    const std::string error = WriteFileAtomically(path, Serialize(json), State().durable);
    if (error.empty()) return true;
    Log::Error("Save file not written: {}", error);
    return false;
}

}  // namespace

void SaveStore::SetFolder(fs::path folder) {
    std::lock_guard lock(State().mutex);
    State().folder = std::move(folder);
}

fs::path SaveStore::Folder() {
    std::lock_guard lock(State().mutex);
    return FolderLocked();
}

void SaveStore::SetDurable(bool durable) {
    std::lock_guard lock(State().mutex);
    State().durable = durable;
}

bool SaveStore::Durable() {
    std::lock_guard lock(State().mutex);
    return State().durable;
}

void SaveStore::SetReadOnly(bool readOnly) {
    std::lock_guard lock(State().mutex);
    State().readOnly = readOnly;
}

std::string SaveStore::CheckFileName(std::string_view file) {
    if (file.empty()) return "the name is empty";
    if (file.front() == '.') return "a name may not start with '.' (\"..\" would leave the save folder)";
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it and names holding NUL would pass.
    if (file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "a name may not hold '/', '\\' or NUL: it must stay inside the save folder";
    return "";
}

// Read, change and write happen under one lock, so threads saving different keys of one file do
// not lose each other's changes. When a key occurs twice in entries the last value wins, and the
// version is set after them, so an entry under FormatVersionKey is overwritten.
bool SaveStore::SaveAll(std::string_view file, const std::vector<Entry>& entries) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    if (RefuseWhenReadOnly(path)) return false;
    Document document = ReadDocument(path, Damage::MoveAside);
    if (document.state == DocumentState::Unusable) return false;
    if (document.state == DocumentState::Absent) document.json = nlohmann::json::object();
    for (const auto& [key, value] : entries) document.json[key] = JsonOf(value);
    document.json[std::string(FormatVersionKey)] = FormatVersion;
    return WriteDocument(path, document.json);
}

// decode runs with the mutex held, so it must not call back into the store: that would lock the
// same mutex twice.
void SaveStore::LoadWith(std::string_view key, std::string_view file, Damage damage, const Decoder& decode) {
    if (RefuseBadName(file)) return;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    Document document = ReadDocument(path, damage);
    if (document.state != DocumentState::Ready) return;
    const auto it = document.json.find(std::string(key));
    if (it == document.json.end()) return;   // a key not written yet is no damage
    const SaveValue stored = WrapJson(std::move(*it));
    // One value of the wrong kind condemns the whole file: with MoveAside the other keys go aside
    // with it, and later loads of them find nothing.
    if (const std::string error = decode(stored); !error.empty())
        HandleDamage(path, "key '" + std::string(key) + "': " + error, damage);
}

bool SaveStore::FileExists(std::string_view file) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    std::error_code ec;
    return fs::status(FolderLocked() / file, ec).type() != fs::file_type::not_found && !ec;
}

bool SaveStore::DeleteFile(std::string_view file) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    // The file is read first so that only one that parses is removed; a damaged one is kept under
    // its aside name. The read-only test comes before that and skips the read.
    if (RefuseWhenReadOnly(path) || ReadDocument(path, Damage::MoveAside).state != DocumentState::Ready) return false;
    std::error_code ec;
    if (!fs::remove(path, ec)) {
        Log::Error("Save file not deleted: {}: {}", path.string(), ec.message());
        return false;
    }
    SyncFolderIfDurable(path.parent_path());
    return true;
}

}  // namespace engine
