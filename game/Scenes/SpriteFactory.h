#pragma once
// SpriteFactory: the few pictures the screens draw with, made in code at their size in canvas units
// (the switch, the rating pills, the box backgrounds), with smooth rounded edges.
#include <memory>

#include "engine/assets/Picture.h"
#include "engine/core/Color.h"

namespace game {

struct SpriteFactory {
    // A rounded rectangle `w` x `h` filled with `fill`, with a `borderWidth` border in `border`; the
    // same picture again for the same values while one is held.
    static std::shared_ptr<const engine::Picture> RoundedBox(int w, int h, float radius, engine::Color fill,
                                                             engine::Color border = engine::Color::Clear(),
                                                             float borderWidth = 0);
    // An on/off switch: a pill track with a round knob at its right (on) or left (off) end.
    static std::shared_ptr<const engine::Picture> Switch(int w, int h, bool on, engine::Color onColor);
    // A white bar `w` x `h` of `dots` round dots spread evenly from end to end (to be tinted).
    static std::shared_ptr<const engine::Picture> DottedBar(int w, int h, int dots);
    // A triangle `w` x `h` pointing down: its top edge the full width, its tip at the bottom centre.
    static std::shared_ptr<const engine::Picture> DownTriangle(int w, int h, engine::Color fill);
    // The same pointing up: its tip at the top centre.
    static std::shared_ptr<const engine::Picture> UpTriangle(int w, int h, engine::Color fill);
};

}  // namespace game
