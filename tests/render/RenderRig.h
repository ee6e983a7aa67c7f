#pragma once
// An offscreen renderer behind a fake-clock runtime: frames are laid out, painted and drawn as the
// offscreen host does, and their pixels can be read.
#include <cstdint>
#include <string>

#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RenderRig {
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    engine::UiSystem& ui = engine::UiSystem::Current();
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Offscreen();
    engine::DrawList frame;

    explicit RenderRig(engine::Vector2 screen = {540, 960}) {
        ui.SetScreenSize(screen);
        ui.SetReferenceResolution({1080, 1920});  // as the game's canvases
        frame.background = {1, 1, 1, 1};
        runtime.Stages().render = [this] {
            ui.Paint(frame);
            frame.background = {1, 1, 1, 1};
            renderer->Draw(frame);
        };
    }
    ~RenderRig() { runtime.Stages().render = nullptr; }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(clock.Step());
            runtime.RunFrame();
        }
    }

    // Pixel (x, y) of the last frame, counted from the top-left.
    static Rgb At(const engine::Picture& shot, int x, int y) {
        const std::uint8_t* p = shot.Pixels() + (static_cast<std::size_t>(y * shot.Width() + x)) * 4;
        return {p[0], p[1], p[2]};
    }

    // Pixels in a screen rectangle (top-left origin) that are not white.
    static int InkIn(const engine::Picture& shot, int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = std::max(0, y0); y < std::min(shot.Height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(shot.Width(), x1); ++x)
                if (!(At(shot, x, y) == Rgb{255, 255, 255})) ++ink;
        return ink;
    }

    std::string SavePng(const std::string& name) {
        const std::string path = std::string(TANDLE_BINARY_DIR) + "/" + name;
        renderer->SavePng(path);
        return path;
    }
};
