#pragma once
// AutomationScript: a list of UI actions and checks, one per line:
//   click <object path>            press and release on the object's centre (it must be the one hit)
//   type <text>                    text typed into the selected field
//   key <name>                     backspace, enter, escape, tab, space, pageup, pagedown
//   wait <frames> | wait <secs>s   let frames or seconds pass
//   shot <png>                     write a screenshot after this frame is drawn
//   expect-text <object path> <text>   the object's Text (or InputField) shows exactly <text>
// Blank lines and lines starting with '#' are skipped. Each action takes one frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Key.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Click, Type, Key, WaitFrames, WaitSeconds, Shot, ExpectText };
    Kind kind;
    int line;
    std::string target;     // object path, or the text to type, or the PNG path
    std::string text;       // expect-text: the text
    double amount = 0;      // wait
    Key key = Key::Enter;
};

class AutomationScript {
public:
    // On a bad line returns nothing and sets `error` to "<name>:<line>: <what is wrong>".
    static std::optional<AutomationScript> Parse(const std::string& text, const std::string& name, std::string& error);
    // Scripts are a few hundred lines; a file past this is refused unread, as is anything but a file.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(1) << 20;
    static std::optional<AutomationScript> Load(const std::string& path, std::string& error);

    const std::string& Name() const { return name_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::string name_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine
