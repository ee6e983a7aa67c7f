#pragma once
// ScreenPalette: the colours of the menu and gameplay screens. Text colours keep a contrast of at
// least 4.5:1 on the surfaces they stand on.
#include "engine/core/Color.h"

namespace game::ScreenPalette {

inline constexpr engine::Color Paper{0.97f, 0.95f, 0.92f, 1};    // the page
inline constexpr engine::Color Card{1, 1, 1, 1};                 // panels and input boxes
inline constexpr engine::Color Ink{0.13f, 0.13f, 0.13f, 1};      // body text, dark buttons
inline constexpr engine::Color SoftInk{0.30f, 0.30f, 0.32f, 1};  // secondary text (7.9:1 on Paper)
inline constexpr engine::Color Green{0.20f, 0.50f, 0.27f, 1};    // main buttons (4.9:1 behind white text)
inline constexpr engine::Color Slate{0.36f, 0.38f, 0.42f, 1};    // secondary buttons (6.2:1 behind white)
inline constexpr engine::Color Line{0.80f, 0.78f, 0.74f, 1};     // borders, tracks
inline constexpr engine::Color BoxFace{0.11f, 0.12f, 0.13f, 1};  // a guess box: its grey text 4.8:1, orange 7.1:1, green 8.6:1
inline constexpr engine::Color Accent{0.93f, 0.58f, 0.40f, 1};   // the rating chosen, the attempts bar
inline constexpr engine::Color Disabled{0.62f, 0.62f, 0.62f, 1};

}  // namespace game::ScreenPalette
