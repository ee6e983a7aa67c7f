#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/save/AtomicFile.h"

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
    for (int n = 2; fs::exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

void SyncFolderIfDurable(const fs::path& folder) {
    if (!State().durable) return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Keeps a damaged file under another name so nothing writes over it; one error line tells the story.
DocumentState MoveAside(const fs::path& path, const std::string& where) {
    if (State().readOnly) {
        Log::Error("Save file damaged: {}: {}; left as it is (read-only)", path.string(), where);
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
    return DocumentState::Absent;
}

Document ReadDocument(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        Log::Error("Save file unreadable: {}: {}", path.string(), std::strerror(errno));
        return {DocumentState::Unusable, {}};
    }
    try {
        auto json = nlohmann::json::parse(bytes.str());
        if (json.is_object()) return {DocumentState::Ready, std::move(json)};
        return {MoveAside(path, std::string("expected a JSON object at the top, found ") + json.type_name()), {}};
    } catch (const nlohmann::json::exception& e) {   // syntax errors, and numbers too large to hold
        return {MoveAside(path, e.what()), {}};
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

std::string Serialize(const nlohmann::json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
    if (file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "a name may not hold '/', '\\' or NUL: it must stay inside the save folder";
    return "";
}

bool SaveStore::SaveAll(std::string_view file, const std::vector<Entry>& entries) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    if (RefuseWhenReadOnly(path)) return false;
    Document document = ReadDocument(path);
    if (document.state == DocumentState::Unusable) return false;
    if (document.state == DocumentState::Absent) document.json = nlohmann::json::object();
    for (const auto& [key, value] : entries) document.json[key] = value;
    return WriteDocument(path, document.json);
}

void SaveStore::LoadWith(std::string_view key, std::string_view file, bool missingIsDamage, const Decoder& decode) {
    if (RefuseBadName(file)) return;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    const Document document = ReadDocument(path);
    if (document.state != DocumentState::Ready) return;
    const auto it = document.json.find(std::string(key));
    if (it == document.json.end()) {
        if (missingIsDamage) MoveAside(path, "key '" + std::string(key) + "' is missing");
        return;
    }
    if (const std::string error = decode(*it); !error.empty()) MoveAside(path, "key '" + std::string(key) + "': " + error);
}

bool SaveStore::FileExists(std::string_view file) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    return ReadDocument(FolderLocked() / file).state == DocumentState::Ready;
}

bool SaveStore::DeleteFile(std::string_view file) {
    if (RefuseBadName(file)) return false;
    std::lock_guard lock(State().mutex);
    const fs::path path = FolderLocked() / file;
    if (RefuseWhenReadOnly(path) || ReadDocument(path).state != DocumentState::Ready) return false;
    std::error_code ec;
    if (!fs::remove(path, ec)) {
        Log::Error("Save file not deleted: {}: {}", path.string(), ec.message());
        return false;
    }
    SyncFolderIfDurable(path.parent_path());
    return true;
}

}  // namespace engine
