#include "engine/core/UserDirectories.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/RegularFile.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::string& Override() {
    static std::string directory;
    return directory;
}

// $variable when it is set to an absolute path (as XDG asks), else $HOME/fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    if (!Override().empty()) return Override();
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value) + "/tandle";
    // An unset or empty HOME gives a path relative to the working directory, such as
    // "./.config/tandle".
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + fallback + "/tandle";
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] ? home : ".";
}

// XDG_PICTURES_DIR="$HOME/Bilder" in user-dirs.dirs: the quoted path, $HOME expanded; empty when absent.
std::string PicturesFromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A regular file of a few lines: a FIFO or a device in its place is not waited on nor read.
    const RegularFileRead file =
        ReadRegularFile((config && config[0] == '/' ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs", 64 << 10);
    std::istringstream in(file.bytes);
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string path = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (path.rfind("$HOME", 0) == 0) path = Home() + path.substr(5);
        if (!path.empty() && path[0] == '/') return path;
    }
    return "";
}

}  // namespace

std::string UserDirectories::Pictures() {
    const char* value = std::getenv("XDG_PICTURES_DIR");
    if (value && value[0] == '/') return value;
    if (std::string fromFile = PicturesFromUserDirs(); !fromFile.empty()) return fromFile;
    return Home() + "/Pictures";
}

void UserDirectories::SetOverride(std::string directory) { Override() = std::move(directory); }
std::string UserDirectories::Config() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserDirectories::Data() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string UserDirectories::State() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace engine
