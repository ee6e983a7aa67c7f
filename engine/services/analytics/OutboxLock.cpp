#include "engine/services/analytics/OutboxLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/save/AtomicFile.h"

namespace engine {

std::filesystem::path OutboxLock::FileOf(const std::filesystem::path& outboxFile) { return outboxFile.string() + ".lock"; }

namespace {

// Whether `file` still names the open file `fd`.
bool StillNamed(int fd, const std::filesystem::path& file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

OutboxLock::OutboxLock(const std::filesystem::path& outboxFile) {
    const std::filesystem::path file = FileOf(outboxFile);
    if (const std::string error = MakeFolders(outboxFile.parent_path()); !error.empty()) {
        problem_ = "cannot be locked: " + error;
        return;
    }
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        // A file where the folder should be, a read-only folder: say so, not that someone else has it.
        problem_ = "cannot be locked: " + file.string() + ": " + std::strerror(errno);
        return;
    }
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    heldElsewhere_ = !held_ && errno == EWOULDBLOCK;
    if (held_ && !StillNamed(fd_, file)) held_ = false, heldElsewhere_ = true;
    if (!held_) problem_ = heldElsewhere_ ? "is in use by another program" : std::string("cannot be locked: ") + std::strerror(errno);
}

OutboxLock::~OutboxLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
