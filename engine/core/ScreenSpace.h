#pragma once
// ScreenSpace: a screen of a given height in pixels, and the one place where UI space (origin
// bottom-left, y up) and screen pixels (origin top-left, y down: windows, pointer events, draw
// lists) are converted into each other.
#include "engine/core/Rect.h"

namespace engine {

struct ScreenSpace {
    float height = 0;

    Vector2 ToScreen(Vector2 ui) const { return {ui.x, height - ui.y}; }
    Vector2 FromScreen(Vector2 screen) const { return {screen.x, height - screen.y}; }
    ScreenRect ToScreen(const Rect& ui) const { return {ToScreen(Vector2{ui.min.x, ui.Max().y}), ui.size}; }
    // The pixel holding a UI point: its column, and its row counted from the top.
    int PixelColumn(Vector2 ui) const { return static_cast<int>(ui.x); }
    int PixelRow(Vector2 ui) const { return static_cast<int>(height) - 1 - static_cast<int>(ui.y); }
};

}  // namespace engine
