#pragma once
// UserDirectories: where a player's files live. The XDG folders (config, data, state) with a
// "tandle" folder in each; with an override (the --data-dir option) all three are that one folder.
#include <string>

namespace engine {

class UserDirectories {
public:
    static void SetOverride(std::string directory);  // empty: back to the XDG folders
    static std::string Config();                     // $XDG_CONFIG_HOME/tandle or ~/.config/tandle
    static std::string Data();                       // $XDG_DATA_HOME/tandle or ~/.local/share/tandle
    static std::string State();                      // $XDG_STATE_HOME/tandle or ~/.local/state/tandle
    // The user's pictures folder (not the game's own, and not moved by the override): $XDG_PICTURES_DIR,
    // else its line in user-dirs.dirs of the config folder, else ~/Pictures.
    static std::string Pictures();
};

}  // namespace engine
