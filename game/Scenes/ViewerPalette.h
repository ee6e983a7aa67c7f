#pragma once
// The level viewer's colours: the widget gallery's palette (paper background, ink text, the game's
// green and grey) plus the viewer's own picture frame and missing-picture tints.
#include "engine/core/Color.h"

namespace game {

namespace ViewerPalette {

inline constexpr engine::Color Paper{0.97f, 0.95f, 0.92f, 1};
inline constexpr engine::Color Ink{0.13f, 0.13f, 0.13f, 1};
inline constexpr engine::Color Green{0.416f, 0.667f, 0.392f, 1};
inline constexpr engine::Color Grey{0.471f, 0.486f, 0.494f, 1};
inline constexpr engine::Color Frame{0.85f, 0.83f, 0.79f, 1};           // picture frames
inline constexpr engine::Color MissingPicture{0.90f, 0.88f, 0.85f, 1};  // a picture that did not load

}  // namespace ViewerPalette

}  // namespace game
