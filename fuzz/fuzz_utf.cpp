// Fuzzes the UTF-8 decoder: any bytes decode without reading out of bounds, and re-encoding the
// decoded text gives valid UTF-8 that decodes to the same code points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/text/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = engine::Utf8ToUtf32(bytes);
    const std::string encoded = engine::Utf32ToUtf8(decoded);
    if (engine::Utf8ToUtf32(encoded) != decoded) std::abort();
    if (engine::Utf16ToUtf8(engine::Utf8ToUtf16(encoded)) != encoded) std::abort();
    return 0;
}
