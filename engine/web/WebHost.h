#pragma once
// WebHost: the game in a browser page (the web build). The browser calls each frame (emscripten's
// main loop, at the display's rate); the SDL window is the page's canvas, which the page's style
// stretches over the viewport. After each resize of the browser's (before the frame lays out) the
// host gives the canvas as many pixels as the viewport has on the screen (up to twice its CSS
// pixels), so text is sharp on a phone's dense screen and the root canvas letterboxes the layout into
// any viewport, turned or not; touches arrive as taps (SDL makes mouse events of them, in the
// canvas's pixels). The data folder lives in the browser's IndexedDB: every write is copied there,
// and a save is stored before the next input is taken. The asset files the page did not preload (the
// level pictures) are fetched from the server when the asset store first reads them; the main thread
// never waits for one. A page whose picture does not change runs few frames (2 a second, from a
// timer) until input, a resize or a moving picture comes. Beside the canvas the page keeps an
// accessible mirror of what the screen shows (WebMirror), read again after the picture changed.
#include <emscripten/html5.h>

#include <cstdint>

#include "engine/host/WindowHost.h"
#include "engine/web/WebMirror.h"

namespace engine {

class WebHost final : public WindowHost {
public:
    explicit WebHost(HostOptions options);
    ~WebHost() override;
    // Hands the frames to the browser and does not return, unless the run could not start (then 1).
    int Run(Runtime& runtime, const RunLimits& limits) override;
    void Wake();                           // frames at the display's rate again (after input, or a change on the screen)
    void TapFromMirror(std::uint64_t id);  // a button of the page's mirror was activated

protected:
    bool Open() override;
    void PumpEvents(Runtime& runtime, UiSystem& ui) override;
    // The page sizes the canvas, whatever the viewport's size (a phone held sideways is often under
    // 400 pixels high).
    bool PlayerSized() const override { return false; }

private:
    static void Frame(void* host);
    void FollowViewport();             // the canvas takes the viewport's size after a resize
    void FollowChanges(bool changed);  // idles or wakes by what the frame drew
    void Idle();                       // frames from a timer, a few a second
    void FollowMirror(bool changed);   // the mirror read again after a change, a few times a second at most
    static EM_BOOL OnResize(int eventType, const EmscriptenUiEvent* event, void* host);
    static Vector2 ViewportPixels();  // the canvas's CSS size in screen pixels (at most twice)

    Runtime* runtime_ = nullptr;
    RunLimits limits_;
    bool resized_ = true;  // the first frame looks too
    int quietFrames_ = 0;  // frames in a row that drew nothing new
    bool idle_ = false;
    int changedWhileIdle_ = 0;  // idle frames in a row that drew something new
    WebMirror mirror_;
    bool mirrorStale_ = true;
    double mirrorReadAt_ = 0;  // emscripten_get_now of the last reading
};

}  // namespace engine
