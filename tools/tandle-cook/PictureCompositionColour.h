#pragma once
// PictureCompositionColour: an opaque colour written "#RRGGBB" in a composition.
#include <cstdint>
#include <optional>
#include <string_view>

namespace cook {

struct PictureCompositionColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // The colour of "#RRGGBB" (hex digits in either case), or nothing for any other text.
    static std::optional<PictureCompositionColour> Parse(std::string_view text);
    bool operator==(const PictureCompositionColour&) const = default;
};

}  // namespace cook
