#include "engine/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

std::string SystemError(std::string_view step, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", step, path.string(), std::strerror(errno));
}

// A name no other writer (thread or process) picks at the same time; the leading dot keeps it apart
// from the store's own file names, which may not start with one.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() /
           fmt::format(".{}.tmp-{}-{}", target.filename().string(), ::getpid(), counter.fetch_add(1));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError("cannot open folder", folder);
    const bool synced = ::fsync(fd) == 0;
    std::string error = synced ? "" : SystemError("cannot fsync folder", folder);
    ::close(fd);
    return error;
}

// Creates the temporary file under a fresh name. A name that is taken was left by an earlier run that
// was killed while writing and had the same process id (a new process namespace gives the same ids
// again): the next name is used instead.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temp, unsigned permissions) {
    for (;;) {
        temp = TemporaryPathFor(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Writes and flushes the temporary file; on failure it is removed again.
std::string WriteTemporary(int fd, const std::filesystem::path& temp, std::string_view bytes, bool durable) {
    std::string error;
    if (!WriteAll(fd, bytes)) error = SystemError("cannot write", temp);
    else if (durable && ::fsync(fd) != 0) error = SystemError("cannot fsync", temp);
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot close", temp);
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, bool durable,
                                unsigned permissions) {
    std::filesystem::path temp;
    const int fd = CreateTemporary(target, temp, permissions);
    if (fd < 0) return SystemError("cannot create", temp);
    if (auto error = WriteTemporary(fd, temp, bytes, durable); !error.empty()) return error;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        auto error = SystemError("cannot rename over", target);
        ::unlink(temp.c_str());
        return error;
    }
    return durable ? SyncFolder(target.parent_path()) : std::string();
}

std::string MakeFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::create_directories(folder, ec) || !ec) return {};
    return fmt::format("cannot make the folder {}: {}", folder.string(), ec.message());
}

}  // namespace engine
