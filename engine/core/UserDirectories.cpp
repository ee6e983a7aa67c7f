#include "engine/core/UserDirectories.h"

#include <cstdlib>

namespace engine {
namespace {

std::string& Override() {
    static std::string directory;
    return directory;
}

// $variable when it is set to an absolute path (as XDG asks), else $HOME/fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    if (!Override().empty()) return Override();
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value) + "/tandle";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + fallback + "/tandle";
}

}  // namespace

void UserDirectories::SetOverride(std::string directory) { Override() = std::move(directory); }
std::string UserDirectories::Config() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserDirectories::Data() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string UserDirectories::State() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace engine
