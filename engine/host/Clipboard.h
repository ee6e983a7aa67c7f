#pragma once
// Clipboard: the desktop's clipboard, through SDL while the video system runs (a window or the
// offscreen driver). Without one (the null host, tool runs) the text is kept for this run only, so
// the same code can be checked anywhere. In the web build it is the browser's clipboard, and Text()
// gives back the text last set (reading the browser's would ask the player for a permission).
#include <string>

namespace engine {

class Clipboard {
public:
    // Puts the text on the clipboard; false (logged) when the desktop refused it. The text is kept
    // for Text() either way.
    static bool SetText(const std::string& text);
    static std::string Text();
};

}  // namespace engine
