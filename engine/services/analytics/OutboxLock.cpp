/*
 * Holds the lock through an open descriptor for as long as the object lives.
 */
#include "engine/services/analytics/OutboxLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

OutboxLock::OutboxLock(const std::filesystem::path& outboxFile) {
    std::error_code error;
    std::filesystem::create_directories(outboxFile.parent_path(), error);
    const std::filesystem::path file = outboxFile.string() + ".lock";
    // O_CLOEXEC keeps a started program from inheriting the descriptor and so holding the lock on.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

OutboxLock::~OutboxLock() {
    if (fd_ >= 0) ::close(fd_);   // closing releases the lock
}

}  // namespace engine
