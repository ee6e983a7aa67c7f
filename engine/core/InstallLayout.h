#pragma once
// InstallLayout: where a program finds the data it ships with. An installed program finds it beside
// its own executable (/usr/bin/tandle -> /usr/share/tandle, wherever the package was unpacked); a
// program run from a build folder finds it where the build put it.
#include <filesystem>

namespace engine {

class InstallLayout {
public:
    // The folder of the running executable; empty when the system cannot tell.
    static std::filesystem::path ExecutableFolder();

    // `installed` (relative to `executableFolder`) when it holds `marker`, otherwise `built`.
    static std::filesystem::path Find(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& installed, const std::filesystem::path& built,
                                      const std::filesystem::path& marker);

    // Find from the running executable's folder.
    static std::filesystem::path Find(const std::filesystem::path& installed, const std::filesystem::path& built,
                                      const std::filesystem::path& marker);
};

}  // namespace engine
