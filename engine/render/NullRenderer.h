#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing; keeps the last frame's list so tests can look at what would be drawn.
class NullRenderer final : public Renderer {
public:
    void Draw(const DrawList& frame) override {
        last_ = frame;
        ++frames_;
    }
    bool SavePng(const std::string& path) override;
    void Invalidate() override {}
    const DrawList& LastFrame() const { return last_; }
    int FrameCount() const { return frames_; }

private:
    DrawList last_;
    int frames_ = 0;
};

}  // namespace engine
