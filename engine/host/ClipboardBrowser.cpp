// Clipboard in the web build: the browser's asynchronous clipboard (SDL's stays inside the page). It
// exists in secure pages only (https, or the local machine); without it the text is refused.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/host/Clipboard.h"

namespace {

// Whether the write was started; a write the browser turns down later is logged on the page's console.
// JavaScript inside, which the C++ formatter would break:
// clang-format off
EM_JS(int, tandle_write_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn('Tandle: the browser refused the clipboard text: ' + e);
    });
    return 1;
});
// clang-format on

std::string& Kept() {
    static std::string text;
    return text;
}

}  // namespace

namespace engine {

bool Clipboard::SetText(const std::string& text) {
    Kept() = text;
    if (tandle_write_clipboard(text.c_str()) != 0) return true;
    Log::Warning("Clipboard refused the text: this page has no clipboard access");
    return false;
}

std::string Clipboard::Text() { return Kept(); }

}  // namespace engine
