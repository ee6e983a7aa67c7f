#pragma once
// Renderer: turns a frame's draw list into pixels.
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame. A frame equal to the last one drawn may be skipped (its pixels are already there).
    virtual void Draw(const DrawList& frame) = 0;
    // Writes the last frame drawn as a PNG file; false (and a log line) when it cannot.
    virtual bool SavePng(const std::string& path) = 0;
    // Drops what was kept of the last frame, so the next one is drawn in full (after a resize or expose).
    virtual void Invalidate() = 0;
};

}  // namespace engine
