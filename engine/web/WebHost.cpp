#include "engine/web/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/FetchedFiles.h"

namespace engine {
namespace {
// The page's canvas, and the server folder of the asset files beside the page.
constexpr const char* CanvasSelector = "#canvas";
constexpr const char* AssetUrl = "assets";
// After this many frames that drew nothing new, a frame comes every IdleFrameMs.
constexpr int QuietFramesBeforeIdle = 3;
constexpr int IdleFrameMs = 500;
// The mirror is read again at most this often while the picture changes (an animation would
// otherwise read it every frame), and once more after the last change.
constexpr double MirrorEveryMs = 250;
WebHost* running = nullptr;  // the host whose frames run, for the page's wake-up call
double framesRun = 0;        // for the page to look at (the browser test)
// Canvas pixels per CSS pixel at most: sharp text on 2x and 3x phone screens, with a quarter of the
// pixels a 3x canvas would draw in software (the renderer draws into the canvas's 2D context).
constexpr double MaxPixelRatio = 2;
}  // namespace

WebHost::WebHost(HostOptions options) : WindowHost(std::move(options)) {
    SaveStore::SetAfterChange(&BrowserStorage::SyncToBrowser);
    // There is no xdg-open in a browser: web addresses open in a new tab (the game runs on the page's
    // main thread, so the page is at hand). A browser may block a tab opened outside a tap's handler.
    // A page shipped in the asset folder (file:///assets/...) is served beside the page under assets/.
    Application::SetUrlOpener([](const std::string& url) {
        static constexpr std::string_view ShippedPage = "file:///assets/";
        const std::string address = url.rfind(ShippedPage, 0) == 0 ? AssetUrl + url.substr(ShippedPage.size() - 1) : url;
        // window.open answers null when the browser refused the page (a pop-up blocker).
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, address.c_str()) != 0;
    });
    if (AssetStore* store = AssetStore::TryCurrent()) {
        store->SetMainThreadMayWait(false);
        store->SetFileReader([folder = store->Folder()](const std::filesystem::path& file, std::uintmax_t maxBytes) {
            return FetchedFiles::ReadOrFetch(file, maxBytes, folder, AssetUrl);
        });
    }
}

WebHost::~WebHost() {
    SaveStore::SetAfterChange(nullptr);
    if (running == this) running = nullptr;
}

Vector2 WebHost::ViewportPixels() {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(CanvasSelector, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1 || height < 1)
        return {};
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxPixelRatio);
    return {static_cast<float>(std::round(width * ratio)), static_cast<float>(std::round(height * ratio))};
}

bool WebHost::Open() {
    if (const Vector2 pixels = ViewportPixels(); pixels.x > 0) options_.size = pixels;
    return WindowHost::Open();
}

// A save not yet stored holds the input (it stays in SDL's queue) for the frames it takes.
void WebHost::PumpEvents(Runtime& runtime, UiSystem& ui) {
    if (BrowserStorage::SavePending()) return;
    WindowHost::PumpEvents(runtime, ui);
    mirror_.ApplyTaps(ui);
}

// A turned phone, a resized browser window or a page moved to another screen: the browser's resize
// event marks it, and the canvas follows before the frame runs, so the frame lays out and reads taps
// at the new size.
void WebHost::FollowViewport() {
    if (!resized_) return;
    resized_ = false;
    const Vector2 pixels = ViewportPixels();
    if (pixels.x > 0 && (pixels.x != ScreenSize().x || pixels.y != ScreenSize().y))
        SDL_SetWindowSize(Window(), static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

EM_BOOL WebHost::OnResize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<WebHost*>(host)->resized_ = true;
    return EM_FALSE;
}

int WebHost::Run(Runtime& runtime, const RunLimits& limits) {
    if (!Begin(runtime)) return 1;
    runtime_ = &runtime;
    limits_ = limits;
    running = this;
    Log::Info("Running in the browser");
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebHost::OnResize);
    // Frames at the display's rate (requestAnimationFrame); main() stays on the stack, never returning.
    emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

void WebHost::Frame(void* host) {
    auto* self = static_cast<WebHost*>(host);
    self->FollowViewport();
    const std::uint64_t drawn = self->renderer_->FramesDrawn();
    ++framesRun;
    if (self->RunOneFrame(*self->runtime_, self->limits_)) {
        const bool changed = self->renderer_->FramesDrawn() != drawn;
        self->FollowChanges(changed);
        self->FollowMirror(changed);
        return;
    }
    emscripten_cancel_main_loop();
    const int code = self->End(*self->runtime_);
    Log::Info("The run ended with exit code {}", code);
}

// The picture has not changed for a few frames: frames come from a timer, a few a second (a clock on
// the screen still moves, a finished load still shows), instead of at the display's rate. Input or a
// resize wakes the page (web/pre.js), and so do two changed idle frames in a row (something moves;
// one alone is a clock's tick).
void WebHost::FollowChanges(bool changed) {
    if (!idle_) {
        quietFrames_ = changed ? 0 : quietFrames_ + 1;
        if (quietFrames_ >= QuietFramesBeforeIdle) Idle();
        return;
    }
    changedWhileIdle_ = changed ? changedWhileIdle_ + 1 : 0;
    if (changedWhileIdle_ >= 2) Wake();
}

void WebHost::Idle() {
    if (idle_) return;
    idle_ = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, IdleFrameMs);
    EM_ASM({ Module.tandleIdle = true; });
}

void WebHost::Wake() {
    quietFrames_ = 0;
    changedWhileIdle_ = 0;
    if (!idle_) return;
    idle_ = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    EM_ASM({ Module.tandleIdle = false; });
}

void WebHost::FollowMirror(bool changed) {
    mirrorStale_ = mirrorStale_ || changed;
    const double now = emscripten_get_now();
    if (!mirrorStale_ || now - mirrorReadAt_ < MirrorEveryMs) return;
    mirrorStale_ = false;
    mirrorReadAt_ = now;
    mirror_.Refresh(UiSystem::Current());
}

void WebHost::TapFromMirror(std::uint64_t id) {
    mirror_.Activate(id);
    Wake();
}

}  // namespace engine

// The game frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE double tandle_frames_run() { return engine::framesRun; }

// The page saw input or a resize while the frames were idle (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void tandle_wake() {
    if (engine::running) engine::running->Wake();
}

// A button of the page's accessible mirror was activated (web/pre.js): the item's id, as sent.
extern "C" EMSCRIPTEN_KEEPALIVE void tandle_mirror_tap(double id) {
    if (engine::running) engine::running->TapFromMirror(static_cast<std::uint64_t>(id));
}
