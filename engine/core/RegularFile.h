#pragma once
// ReadRegularFile: reads a whole file that must be a regular file of at most `maxBytes` bytes. Every
// reader of outside files (saves, settings, assets, scripts) goes through it, each with the cap of
// its kind, so a FIFO, a device, a folder or a huge file in place of one is refused with a reason
// instead of hanging the game, reading gigabytes, or throwing from the stream library.
//
// The file is opened non-blocking (opening a FIFO would otherwise wait for a writer) and close-on-exec;
// its kind and size are checked on the opened descriptor, so a link swapped in between cannot slip by.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct RegularFileRead {
    // Refused: something is there that is no regular file or is past the cap. Failed: the system
    // could not open or read it (no permission, an I/O error).
    enum class Outcome { Read,
                         Missing,
                         Refused,
                         Failed };
    Outcome outcome = Outcome::Missing;
    std::string bytes;  // the contents when Read
    std::string error;  // otherwise what is wrong, e.g. "is a folder, not a file"

    bool Ok() const { return outcome == Outcome::Read; }
};

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes `bytes` as the whole file (made or truncated), each write checked to the end, then flushed to
// the disk (fsync) and closed: a full disk or an I/O error shows at one of them, not later. Empty, or
// what failed with the path and the system's reason; a regular file left part-written is removed (a
// device such as /dev/full is only written to).
std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// What a file of this mode (st_mode) is, when it is no regular file: "is a folder, not a file".
const char* FileKindText(unsigned mode);

// "512 KiB", "4 MiB": a byte count for messages about caps.
std::string ByteCountText(std::uintmax_t bytes);

}  // namespace engine
