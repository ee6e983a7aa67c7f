#pragma once
// Key: the keys that reach a selected text field besides typed text.
#include <optional>
#include <string_view>

namespace engine {

enum class Key { Backspace,
                 Enter,
                 Escape,
                 Tab,
                 Space,
                 PageUp,
                 PageDown };

// By the names automation scripts use: "backspace", "enter" (or "return"), "escape", "tab", "space",
// "pageup", "pagedown".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
