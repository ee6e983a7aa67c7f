#pragma once
// ForTerminal: texts read from files (player names, table texts) as plain output prints them. On a
// terminal their control characters are shown escaped ("\x1b", "\u009b"), so a name cannot move the
// cursor, recolour the screen or retitle the window; piped output stays byte for byte.
#include <string>
#include <string_view>

std::string ForTerminal(std::string_view text);
