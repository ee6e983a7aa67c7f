/*
 * Copies text byte by byte, writing control characters as printable escapes, but only when
 * standard output is a terminal, which is asked once per process.
 */
#include "TerminalText.h"

#include <unistd.h>

#include <fmt/format.h>

namespace {

bool StdoutIsTerminal() {
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal;
}

}  // namespace

std::string ForTerminal(std::string_view text) {
    if (!StdoutIsTerminal()) return std::string(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Past the end this is 0, outside 80 to 9f, so a final c2 byte is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7f) shown += fmt::format("\\x{:02x}", byte);
        else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) shown += fmt::format("\\u{:04x}", next), ++i;  // C1 controls
        else shown += text[i];
    }
    return shown;
}
