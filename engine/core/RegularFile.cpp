/*
 * Reads and writes whole files on raw descriptors, checking what was really opened. Reading opens
 * the file, examines the descriptor, refuses a wrong kind or size, then reads to the end and
 * reports through a RegularFileRead. Writing loops over partial writes, flushes, closes and hands
 * back the first error as text. File errors are not thrown, so callers must look at the outcome or
 * at whether the string is empty.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

RegularFileRead Refused(std::string error) { return {RegularFileRead::Outcome::Refused, {}, std::move(error)}; }
RegularFileRead Failed(std::string error) { return {RegularFileRead::Outcome::Failed, {}, std::move(error)}; }

// Closes the descriptor on every way out of ReadRegularFile. Copying is deleted because two owners
// would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

const char* FileKindText(unsigned mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Picks the largest unit that divides the count exactly, so messages are not rounded: 4194304
// gives "4 MiB", 1536 gives "1536 bytes".
std::string ByteCountText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        // Saved at once, before another call can change errno.
        const int error = errno;
        if (error == ENOENT) return {RegularFileRead::Outcome::Missing, {}, "does not exist"};
        return Failed(std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failed(std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Refused(FileKindText(info.st_mode));
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Checked before the buffer is sized, so a huge file costs no memory.
    if (size > maxBytes)
        return Refused("is " + ByteCountText(size) + ", more than the " + ByteCountText(maxBytes) + " such a file may have");
    RegularFileRead result{RegularFileRead::Outcome::Read, {}, {}};
    result.bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    // Reads to the end, not to the size seen: a file that grows past the cap meanwhile is refused too.
    for (;;) {
        // Reached even when the file has not changed: a full buffer gets 4096 spare bytes so that
        // the next read can return 0 and show the end. A file of exactly maxBytes still passes, as
        // only a buffer filled beyond the cap is refused here.
        if (filled == result.bytes.size()) {
            if (result.bytes.size() > maxBytes) return Refused("grew past the " + ByteCountText(maxBytes) + " such a file may have");
            result.bytes.resize(result.bytes.size() + 4096);
        }
        const ssize_t got = ::read(file.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    // The spare room can take the count past the cap without filling the buffer. With a cap of
    // 100, a file that grew from 100 to 150 bytes while being read ends the loop with filled at
    // 150 and is refused here.
    if (filled > maxBytes) return Refused("grew past the " + ByteCountText(maxBytes) + " such a file may have");
    result.bytes.resize(filled);
    return result;
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    // Non-blocking: a FIFO with no reader is refused (ENXIO) rather than waited on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return "cannot create " + path.string() + ": " + std::strerror(errno);
    std::string error;
    for (std::string_view left = bytes; !left.empty() && error.empty();) {
        const ssize_t n = ::write(fd, left.data(), left.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so ENOSPC is given as the reason.
        if (n <= 0) error = "cannot write " + path.string() + ": " + std::strerror(n == 0 ? ENOSPC : errno);
        else left.remove_prefix(static_cast<std::size_t>(n));
    }
    struct stat info {};
    // Found out while the descriptor is open, as the removal after the close depends on it too.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A device does not flush (EINVAL): only a regular file's fsync says whether the bytes are on disk.
    if (error.empty() && regular && ::fsync(fd) != 0) error = "cannot flush " + path.string() + ": " + std::strerror(errno);
    // Closed even after an earlier error, and that first error is the one kept.
    if (::close(fd) != 0 && error.empty()) error = "cannot close " + path.string() + ": " + std::strerror(errno);
    if (!error.empty() && regular) ::unlink(path.c_str());
    return error;
}

}  // namespace engine
