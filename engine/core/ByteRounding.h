#pragma once
// RoundToByte: a colour channel value from 0 to 255 rounded to the nearest byte, halves up, exactly
// as std::lround would round it, without its call (it runs once per channel of every pixel made).
#include <cstdint>

namespace engine {

// `v` must lie in [0, 255]. Adding a half rounds in float only below 0.5 (0.49999997f would become 1).
inline std::uint8_t RoundToByte(float v) { return v < 0.5f ? std::uint8_t{0} : static_cast<std::uint8_t>(v + 0.5f); }

}  // namespace engine
