#pragma once
// WebHost: the game in a browser page (the web build). The browser calls each frame (emscripten's
// main loop, at the display's rate); the SDL window is the page's canvas, which the page sizes to the
// viewport, so the root canvas letterboxes the layout into any phone's screen; touches arrive as taps
// (SDL makes mouse events of them). The data folder lives in the browser's IndexedDB: every change
// the save store makes is copied there, and the asset files the page did not preload (the level
// pictures) are fetched from the server when the asset store first reads them.
#include "engine/host/WindowHost.h"

namespace engine {

class WebHost final : public WindowHost {
public:
    explicit WebHost(HostOptions options);
    ~WebHost() override;
    // Hands the frames to the browser and does not return, unless the run could not start (then 1).
    int Run(Runtime& runtime, const RunLimits& limits) override;

protected:
    bool Open() override;
    // The canvas is the viewport, whatever its size: a phone held sideways is often under 400 pixels high.
    std::optional<Vector2> MinimumSize() const override { return std::nullopt; }

private:
    static void Frame(void* host);

    Runtime* runtime_ = nullptr;
    RunLimits limits_;
};

}  // namespace engine
