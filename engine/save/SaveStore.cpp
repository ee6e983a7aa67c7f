/*
 * Stores values by key in JSON files inside one folder, behind a single process-wide mutex.
 * Loading, saving, deleting and restoring read through ReadDocument, which sorts a file into
 * absent, ready or unusable: a save starts from an empty object for the first, merges into the
 * second and gives up on the third. Damaged or newer-format contents are put under another name
 * before a file is rewritten, so a save does not destroy them. The helpers in the unnamed
 * namespace that use the shared state expect their caller to hold the mutex, which is not
 * recursive.
 */
#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/LocalTime.h"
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
    fs::path folder;  // empty: the user's data folder
    bool durable = true;
    bool readOnly = false;
    // Called with the mutex held, on the thread that made the change, so it must not call a
    // SaveStore method that locks: that would deadlock.
    std::function<void()> afterChange;
    // The bytes each file held when last read or written here, with their parsed form: a save that
    // follows the file's last write (the usual case) parses nothing, and parsing was most of its time.
    std::map<fs::path, std::pair<std::string, nlohmann::json>> parsed;
};

StoreState& State() {
    static StoreState state;
    return state;
}

void AfterChangeLocked() {
    if (State().afterChange) State().afterChange();
}

fs::path FolderLocked() {
    const auto& folder = State().folder;
    return folder.empty() ? fs::path(UserDirectories::Data()) : folder;
}

using FileState = SaveStore::FileState;
using ReadReport = SaveStore::ReadReport;

// What reading a file found: nothing there, a JSON object, or a file that must be left alone.
enum class DocumentState { Absent,
                           Ready,
                           Unusable };

// The version counts only in the Ready state; the others leave it at 1. The report can differ from
// the state: a damaged file moved aside is Absent here but still reported as Damaged.
struct Document {
    DocumentState state = DocumentState::Absent;
    nlohmann::json json;
    ReadReport report;
    std::int64_t version = 1;
};

std::string LocalStamp() { return engine::LocalTime::Format(std::time(nullptr), "%Y%m%d-%H%M%S"); }

// "<name><mark>yyyyMMdd-HHmmss", with "-2", "-3"... when that name is taken already.
fs::path AsidePathFor(const fs::path& path, std::string_view mark) {
    const std::string base = path.string() + std::string(mark) + LocalStamp();
    fs::path aside = base;
    std::error_code ec;
    // With base taken the loop tries base-2, then base-3. symlink_status looks at the name itself,
    // so a link that leads nowhere also counts as taken and is not renamed over.
    for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Flushes a file or, with O_DIRECTORY, a folder (so a rename or a new name in it survives a power cut).
void SyncIfDurable(const fs::path& path, int flags) {
    if (!State().durable) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void SyncFolderIfDurable(const fs::path& folder) { SyncIfDurable(folder, O_DIRECTORY); }

using Damage = SaveStore::Damage;

Document Unusable(FileState state, std::string reason) {
    return {DocumentState::Unusable, {}, {state, std::move(reason)}};
}

// Keeps a damaged file under another name so nothing writes over it; one error line tells the story.
// Left in place instead for queries and read-only tools.
Document HandleDamage(const fs::path& path, const std::string& where, Damage damage) {
    if (damage == Damage::LeaveInPlace || State().readOnly) {
        Log::Error("Save file damaged: {}: {}; left as it is", path.string(), where);
        return Unusable(FileState::Damaged, where);
    }
    const fs::path aside = AsidePathFor(path, SaveStore::DamagedMark);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("Save file damaged: {}: {}; it could not be moved aside ({}), so it is left as it is and not written",
                   path.string(), where, std::strerror(errno));
        // Unusable rather than Absent: the damaged bytes still sit under the file's own name, and
        // Absent would let SaveAll write a fresh object over them.
        return Unusable(FileState::Damaged, where);
    }
    SyncFolderIfDurable(path.parent_path());
    AfterChangeLocked();
    Log::Error("Save file damaged: {}: {}; moved aside to {} and counted as empty", path.string(), where,
               aside.filename().string());
    // Absent lets the save that found the damage go on from an empty object, while the report
    // still tells a loader what happened.
    return {DocumentState::Absent, {}, {FileState::Damaged, where + "; moved aside to " + aside.filename().string()}};
}

struct TooDeep {};

// Parses a whole file, refusing nesting past the cap before it is built (the writer recurses per level).
nlohmann::json ParseBounded(const std::string& bytes) {
    // The depth is counted from 0 at the outermost container, so a cap of 3 would let depths 0, 1
    // and 2 open and throw at the fourth level. Plain values do not count.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)
            if (depth >= SaveStore::MaxNestingDepth) throw TooDeep{};
        return true;
    };
    return nlohmann::json::parse(bytes, limitDepth);
}

// The file's format version (1 when it has none), or nothing when the key holds no version.
std::optional<std::int64_t> VersionOf(const fs::path& path, const nlohmann::json& json) {
    const auto it = json.find(std::string(SaveStore::FormatVersionKey));
    if (it == json.end()) return 1;
    // Fractions, strings and 0 are refused. An unsigned number from 2^63 up turns negative in the
    // conversion and is refused here too.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1) return std::nullopt;
    if (it->get<std::int64_t>() > SaveStore::FormatVersion)
        Log::Warning("Save file {} is of format {}, newer than this build's {}: what this build knows of it is read",
                     path.string(), it->dump(), SaveStore::FormatVersion);
    return it->get<std::int64_t>();
}

Document CheckDocument(const fs::path& path, nlohmann::json json, Damage damage) {
    if (!json.is_object())
        return HandleDamage(path, std::string("expected a JSON object at the top, found ") + json.type_name(), damage);
    const auto version = VersionOf(path, json);
    if (!version)
        return HandleDamage(path, "key '" + std::string(SaveStore::FormatVersionKey) + "' is not a format version (a whole number from 1)", damage);
    return {DocumentState::Ready, std::move(json), {FileState::Ready, {}}, *version};
}

Document ParseDocument(const fs::path& path, const std::string& bytes, Damage damage) {
    try {
        return CheckDocument(path, ParseBounded(bytes), damage);
    } catch (const TooDeep&) {
        return HandleDamage(path, "nested more than " + std::to_string(SaveStore::MaxNestingDepth) + " levels deep", damage);
    } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers too large to hold
        return HandleDamage(path, e.what(), damage);
    }
}

// `take`: the caller rewrites the file next, so the kept parsed form is handed over rather than copied.
Document ReadDocument(const fs::path& path, Damage damage, bool take = false) {
    RegularFileRead file = ReadRegularFile(path, SaveStore::MaxFileBytes);
    switch (file.outcome) {
    case RegularFileRead::Outcome::Missing: return {};
    case RegularFileRead::Outcome::Failed:
        // A failed read says nothing about the contents, which may be good, so the file is neither
        // moved aside nor written over.
        Log::Error("Save file unreadable: {}: {}; left as it is and not written", path.string(), file.error);
        return Unusable(FileState::Unreadable, file.error);
    case RegularFileRead::Outcome::Refused: return HandleDamage(path, file.error, damage);
    case RegularFileRead::Outcome::Read: break;
    }
    auto& parsed = State().parsed;
    // The file is read every time and only the parse is saved: comparing the bytes notices a
    // change made by another program.
    if (const auto kept = parsed.find(path); kept != parsed.end() && kept->second.first == file.bytes) {
        if (!take) return CheckDocument(path, kept->second.second, damage);
        // The move leaves a hollow value behind, so the entry must go. WriteDocument puts a new
        // one in after a successful write; after a failed one the next read parses again.
        Document document = CheckDocument(path, std::move(kept->second.second), damage);
        parsed.erase(kept);
        return document;
    }
    Document document = ParseDocument(path, file.bytes, damage);
    if (document.state == DocumentState::Ready && !take) parsed[path] = {std::move(file.bytes), document.json};
    return document;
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
    // Invalid UTF-8 is written as U+FFFD, where the library's default handler would throw. The
    // newline is part of the bytes that WriteDocument keeps for the next comparison.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Where a write of `path` goes: the file itself, or the target of a symbolic link, so that a save
// linked elsewhere (another disk, a synchronised folder) stays one file. Empty when the link leads nowhere.
fs::path WriteTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    // The link is resolved first because the atomic write renames over its target: given the
    // link's own path, it would replace the link with a plain file.
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec || !fs::is_regular_file(target, ec)) {
        Log::Error("Save file not written: {} is a symbolic link that leads to no file", path.string());
        return {};
    }
    return target;
}

bool WriteDocument(const fs::path& path, nlohmann::json json) {
    std::string bytes = Serialize(json);
    if (bytes.size() > SaveStore::MaxFileBytes) {
        Log::Error(
            "Save file not written: {}: it would be {} bytes, more than the {} a save file may have; "
            "the file keeps its last good contents",
            path.string(), bytes.size(), ByteCountText(SaveStore::MaxFileBytes));
        return false;
    }
    const fs::path target = WriteTarget(path);
    if (target.empty()) return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Log::Error("Save file not written: cannot make the folder {}: {}", target.parent_path().string(), ec.message());
        return false;
    }
    const std::string error = WriteFileAtomically(target, bytes, State().durable);
    if (error.empty()) {
        // Keyed by the path asked for, not by a link's target, since ReadDocument looks it up by
        // that path.
        State().parsed[path] = {std::move(bytes), std::move(json)};
        AfterChangeLocked();
        return true;
    }
    Log::Error("Save file not written: {}", error);
    return false;
}

// A file of a newer format is copied aside before this build writes its own format over it.
bool KeepNewerFormat(const fs::path& path, const Document& document) {
    // Equal or older formats need no copy: if this build wrote format 2, a file of 1 or 2 would
    // pass and one of 3 would be copied.
    if (document.version <= SaveStore::FormatVersion) return true;
    const fs::path aside = AsidePathFor(path, SaveStore::NewerMark);
    std::error_code ec;
    fs::copy_file(path, aside, ec);
    if (ec) {
        Log::Error("Save file not written: {} is of format {}, newer than this build's {}, and no copy of it could be kept ({})",
                   path.string(), document.version, SaveStore::FormatVersion, ec.message());
        return false;
    }
    // The copy's bytes are flushed first, then its name in the folder, so that with durability on
    // both are on disk before the original is replaced.
    SyncIfDurable(aside, 0);
    SyncFolderIfDurable(path.parent_path());
    AfterChangeLocked();
    Log::Warning("Save file {} is of format {}, newer than this build's {}: a copy is kept as {} before it is rewritten",
                 path.string(), document.version, SaveStore::FormatVersion, aside.filename().string());
    return true;
}

// The value to store under a key over what it holds now: a record keeps the fields it has on disk
// that this build's record does not write (a newer build's), as the file keeps keys it does not know.
nlohmann::json WithUnknownFieldsOf(const nlohmann::json& stored, nlohmann::json record) {
    // Anything but two objects is replaced whole. Only the top level is merged: {"A":1,"B":2} on
    // disk and a record {"A":5} give {"A":5,"B":2}, while an object inside a field the record
    // writes is taken from the record as it is.
    if (!stored.is_object() || !record.is_object()) return record;
    for (const auto& [name, field] : stored.items())
        if (!record.contains(name)) record[name] = field;
    return record;
}

bool IsKeptCopyOf(const std::string& name, std::string_view file) {
    if (name.size() <= file.size() || name.compare(0, file.size(), file) != 0) return false;
    const std::string_view rest = std::string_view(name).substr(file.size());
    for (const std::string_view mark : {SaveStore::DamagedMark, SaveStore::NewerMark, SaveStore::ReplacedMark})
        if (rest.substr(0, mark.size()) == mark) return true;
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

// While set, saves, deletions and restores are refused and damaged files stay where they are;
// loading works as before.
void SaveStore::SetReadOnly(bool readOnly) {
    std::lock_guard lock(State().mutex);
    State().readOnly = readOnly;
}

// One call of the store may run this more than once: saving over a newer format runs it for the
// kept copy and again for the written file.
void SaveStore::SetAfterChange(std::function<void()> afterChange) {
    std::lock_guard lock(State().mutex);
    State().afterChange = std::move(afterChange);
}

std::string SaveStore::CheckFileName(std::string_view file) {
    if (file.empty()) return "the name is empty";
    if (file.front() == '.') return "a name may not start with '.' (\"..\" would leave the save folder)";
    // The length is given because the literal holds a NUL, where a view built from the pointer
    // alone would end.
    if (file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "a name may not hold '/', '\\' or NUL: it must stay inside the save folder";
    return "";
}

// The entries go into one write, so they reach the file together or not at all. With a key given
// twice the later value wins, though object fields that only the earlier one had are kept.
bool SaveStore::SaveAll(std::string_view file, const std::vector<Entry>& entries) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    if (RefuseWhenReadOnly(path)) return false;
    Document document = ReadDocument(path, Damage::MoveAside, true);
    if (document.state == DocumentState::Unusable) return false;
    if (document.state == DocumentState::Absent) document.json = nlohmann::json::object();
    else if (!KeepNewerFormat(path, document)) return false;
    for (const auto& [key, value] : entries) {
        nlohmann::json& stored = document.json[key];
        stored = WithUnknownFieldsOf(stored, JsonOf(value));
    }
    // Set last so that an entry under the same key cannot displace it. A newer file's version is
    // lowered here, which is why its copy is taken before.
    document.json[std::string(FormatVersionKey)] = FormatVersion;
    return WriteDocument(path, std::move(document.json));
}

// decode runs with the mutex held, so it must not call a method that locks the store. Its error
// condemns the whole file, not one key: under MoveAside the other keys go aside with it.
SaveStore::ReadReport SaveStore::LoadWith(std::string_view key, std::string_view file, Damage damage, const Decoder& decode) {
    if (RefuseBadName(file)) return {};
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    Document document = ReadDocument(path, damage);
    if (document.state != DocumentState::Ready) return document.report;
    const auto it = document.json.find(std::string(key));
    if (it == document.json.end()) return document.report;  // a key not written yet is no damage
    // The document is this call's own copy, so moving the value out leaves the kept parsed form
    // whole.
    const SaveValue stored = WrapJson(std::move(*it));
    if (const std::string error = decode(stored); !error.empty())
        return HandleDamage(path, "key '" + std::string(key) + "': " + error, damage).report;
    return document.report;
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
    // Only a file that reads as a save is deleted. A damaged one is moved aside by the read
    // instead, and the answer is false, as it is for a missing file.
    if (RefuseWhenReadOnly(path) || ReadDocument(path, Damage::MoveAside).state != DocumentState::Ready) return false;
    std::error_code ec;
    if (!fs::remove(path, ec)) {
        Log::Error("Save file not deleted: {}: {}", path.string(), ec.message());
        return false;
    }
    SyncFolderIfDurable(path.parent_path());
    AfterChangeLocked();
    return true;
}

}  // namespace engine

namespace engine {

std::vector<std::string> SaveStore::KeptCopies(std::string_view file) {
    if (RefuseBadName(file)) return {};
    std::lock_guard lock(State().mutex);
    std::vector<std::string> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderLocked(), ec)) {
        const std::string name = entry.path().filename().string();
        if (IsKeptCopyOf(name, file)) copies.push_back(name);
    }
    // The stamp follows the mark, so the time order is that of the stamps.
    std::sort(copies.begin(), copies.end(), [&file](const std::string& a, const std::string& b) {
        // The search starts past the file's name, so a dash in it, as in my-run.json, is not
        // mistaken for a later one. The stamp's digits run from year to second at fixed width, so
        // comparing text compares time.
        const auto stamp = [&file](const std::string& name) { return name.substr(name.find('-', file.size()) + 1); };
        return stamp(a) < stamp(b);
    });
    return copies;
}

std::string SaveStore::Restore(std::string_view file, std::string_view copy) {
    if (const std::string reason = CheckFileName(file); !reason.empty()) return "\"" + std::string(file) + "\": " + reason;
    // The prefix test looks no further than the mark, so CheckFileName must still rule out a '/'
    // after it.
    if (!IsKeptCopyOf(std::string(copy), file) || !CheckFileName(copy).empty())
        return "\"" + std::string(copy) + "\" is not a kept copy of " + std::string(file);
    std::lock_guard lock(State().mutex);
    if (State().readOnly) return "the save store is read-only";
    const fs::path folder = FolderLocked();
    const fs::path source = folder / copy, target = folder / file;
    // LeaveInPlace, because a damaged copy would otherwise be renamed again by the mere attempt to
    // restore it.
    const Document kept = ReadDocument(source, Damage::LeaveInPlace);
    if (kept.state == DocumentState::Absent) return "\"" + std::string(copy) + "\" does not exist";
    if (kept.state != DocumentState::Ready) return "\"" + std::string(copy) + "\" does not read as a save: " + kept.report.reason;
    std::error_code ec;
    // symlink_status also sees a link that leads nowhere, which the last rename would otherwise
    // replace without keeping it.
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        const fs::path aside = AsidePathFor(target, ReplacedMark);
        if (::rename(target.c_str(), aside.c_str()) != 0)
            return "the current " + std::string(file) + " could not be kept aside: " + std::strerror(errno);
        Log::Info("Save file {} kept aside as {}", target.string(), aside.filename().string());
    }
    // The copy itself becomes the save, so KeptCopies no longer lists it, while a file it replaced
    // now appears there.
    if (::rename(source.c_str(), target.c_str()) != 0) return "cannot rename " + std::string(copy) + ": " + std::strerror(errno);
    SyncFolderIfDurable(folder);
    AfterChangeLocked();
    Log::Info("Save file {} restored from {}", target.string(), std::string(copy));
    return "";
}

}  // namespace engine
