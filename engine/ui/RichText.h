#pragma once
// RichText: parses colour mark-up, "<color=#rrggbb>...</color>" (also #rrggbbaa, a few colour names,
// quoted values), nested to any depth. A tag takes effect only when it is well formed and has its
// partner; anything else (unclosed, stray or unknown tags) stays in the text as typed.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct StyledChar {
    char32_t code;
    std::optional<Color> color;  // nothing: the text's own colour
};

class RichText {
public:
    // With `markup` false every character is literal.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool markup = true);
};

}  // namespace engine
