#pragma once
// WriteFileAtomically: replaces a file so that a crash at any moment leaves either the old or the new
// contents, never a mix and never an empty file. The bytes go to a temporary file in the same folder,
// which is flushed (fsync when durable), renamed over the target, and then the folder is fsynced so the
// rename itself survives a power cut. Without durability the two fsyncs are skipped (benchmarks, tools).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else what failed (with the path and the system's reason).
// `permissions` are those of the new file (less the umask): 0600 for a file that may hold a secret.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, bool durable,
                                unsigned permissions = 0644);

// Makes the folder and any missing parents. Empty on success (also when it exists), else what failed:
// "cannot make the folder F: reason" (a read-only parent, a file in the folder's place).
std::string MakeFolders(const std::filesystem::path& folder);

}  // namespace engine
