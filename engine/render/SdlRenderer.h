#pragma once
// SdlRenderer: draws frames with SDL2's software renderer, into a window or into an offscreen
// surface (no display needed; the surface takes each frame's size). A frame equal to the last one
// is not drawn again. Pictures become textures on first use, on the calling (main) thread, and the
// texture is freed as soon as the picture is released and no longer in the last frame.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

typedef struct SDL_Window SDL_Window;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderer> Offscreen();
    ~SdlRenderer() override;

    void Draw(const DrawList& frame) override;
    bool SavePng(const std::string& path) override;
    void Invalidate() override;

    // The last frame's pixels (empty before the first frame).
    Picture Capture() const;
    std::uint64_t FramesDrawn() const;
    std::uint64_t TextRenders() const;    // text pieces rendered (not found in the cache)
    std::size_t PictureTextures() const;  // textures held for pictures (those of the last frame drawn)
    bool HasFonts() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
