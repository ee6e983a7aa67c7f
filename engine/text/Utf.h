#pragma once
// UTF-8 <-> UTF-16 conversion: the game model counts UTF-16 code units, the UI and logs use UTF-8.
// Malformed input becomes U+FFFD; nothing throws.
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same into `out`, replacing what it held: no allocation once it has the room.
void Utf16ToUtf8(std::u16string_view utf16, std::string& out);
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view utf32);

}  // namespace engine
