/*
 * Looks a key's name up in a fixed table by exact, case-sensitive match.
 */
#include "engine/ui/Key.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    // The size must equal the number of entries: a spare slot would hold an empty name and match
    // "" as Backspace.
    static constexpr std::array<std::pair<std::string_view, Key>, 8> Names{{
        {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"return", Key::Enter}, {"escape", Key::Escape},
        {"tab", Key::Tab}, {"space", Key::Space}, {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
    }};
    for (const auto& [n, key] : Names)
        if (n == name) return key;
    return std::nullopt;
}

}  // namespace engine
