#pragma once
// AutomationScript: a list of UI actions and checks, one per line:
//   click <object path>            press and release on the object's centre (it must be the one hit)
//   click-at <object path> <x> <y> the same at a point of the object: fractions of its width from the
//                                  left and of its height from the bottom, 0 to 1
//   type <text>                    text typed into the selected field
//   key <name>                     backspace, enter, escape, tab, space, pageup, pagedown
//   wait <frames> | wait <secs>s   let frames or seconds pass
//   shot <png>                     write a screenshot after this frame is drawn
//   expect-text <object path> <text>   the object's Text (or InputField) shows exactly <text> ("\n": a line break)
//   expect-color <object path> <#rrggbb>   the object's Text (else Image) has that colour
//   expect-pixel <object path> <#rrggbb>   the last frame drawn has that colour at the object's centre
//   expect-visible <object path>       the object is active and no canvas group above hides it
//   expect-hidden <object path>        it is not: inactive, missing, or under a group of alpha 0
//   expect-inside <object path> <outer path>   the object's rectangle lies wholly within the outer one's
//   expect-in-sight <object path> [<cover path>...]   the object is visible and wholly on screen: inside
//                                  the screen, inside every mask above it, and clear of each named cover that shows
//   expect-sizes <dp> <dp>             every button shown on screen is at least the first size wide and
//                                  tall, every text shown at least the second size high (a dp: one pixel)
//   expect-clipboard <text>            the clipboard holds exactly <text>, "\n" standing for a line break
//   resize <w>x<h>                     the screen (window, offscreen surface) takes that size in pixels,
//                                  as a resized window or a turned phone does
// Blank lines and lines starting with '#' are skipped. Each action takes one frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Key.h"

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Click,
        Type,
        Key,
        WaitFrames,
        WaitSeconds,
        Shot,
        ExpectText,
        ExpectColor,
        ExpectPixel,
        ExpectVisible,
        ExpectHidden,
        ExpectInside,
        ExpectInSight,
        ExpectSizes,
        ExpectClipboard,
        Resize
    };
    Kind kind;
    int line;
    std::string target;     // object path, or the text to type or find on the clipboard, or the PNG path
    std::string text;       // expect-text: the text; expect-color and expect-pixel: the colour; expect-inside: the outer
                            // path; expect-in-sight: the covers
    double amount = 0;      // wait; expect-sizes: the touch target's
    double textAmount = 0;  // expect-sizes: the text's
    Key key = Key::Enter;
    Vector2 at{0.5f, 0.5f};  // click: where on the object, as fractions of its size from the lower left; resize: the size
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
