/*
 * Cuts "#RRGGBB" into three pairs of hex digits and converts each on its own, so "#FF8000" gives
 * 255, 128 and 0.
 */
#include "PictureCompositionColour.h"

#include <charconv>

namespace cook {

namespace {

std::optional<std::uint8_t> ParseHexByte(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no digit without reporting an error: "1G"
    // yields 1, and only the comparison of end rejects it.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<PictureCompositionColour> PictureCompositionColour::Parse(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const auto red = ParseHexByte(text.substr(1, 2));
    const auto green = ParseHexByte(text.substr(3, 2));
    const auto blue = ParseHexByte(text.substr(5, 2));
    if (!red || !green || !blue) return std::nullopt;
    return PictureCompositionColour{*red, *green, *blue};
}

}  // namespace cook
