/*
 * Picks a data folder by testing for a marker under a path built from the executable's folder,
 * with the build folder as the fallback.
 */
#include "engine/core/InstallLayout.h"

#include <system_error>

namespace engine {

std::filesystem::path InstallLayout::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path InstallLayout::Find(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& installed, const std::filesystem::path& built,
                                          const std::filesystem::path& marker) {
    if (!executableFolder.empty()) {
        // Folds `..` without touching the disk: /usr/bin with ../share/tandle gives
        // /usr/share/tandle.
        const std::filesystem::path candidate = (executableFolder / installed).lexically_normal();
        std::error_code error;
        // With an error_code a failed check yields false instead of throwing, so it leads to
        // `built`.
        if (std::filesystem::exists(candidate / marker, error)) return candidate;
    }
    return built;
}

std::filesystem::path InstallLayout::Find(const std::filesystem::path& installed, const std::filesystem::path& built,
                                          const std::filesystem::path& marker) {
    return Find(ExecutableFolder(), installed, built, marker);
}

}  // namespace engine
