#include "engine/web/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/FetchedFiles.h"

namespace engine {
namespace {
// The page's canvas, and the server folder of the asset files beside the page.
constexpr const char* CanvasSelector = "#canvas";
constexpr const char* AssetUrl = "assets";
// Canvas pixels per CSS pixel at most: sharp text on 2x and 3x phone screens, with a quarter of the
// pixels a 3x canvas would draw in software (the renderer draws into the canvas's 2D context).
constexpr double MaxPixelRatio = 2;
}  // namespace

WebHost::WebHost(HostOptions options) : WindowHost(std::move(options)) {
    SaveStore::SetAfterChange(&BrowserStorage::SyncToBrowser);
    // There is no xdg-open in a browser: web addresses open in a new tab (the game runs on the page's
    // main thread, so the page is at hand). A browser may block a tab opened outside a tap's handler.
    Application::SetUrlOpener([](const std::string& url) {
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; }, url.c_str()) != 0;
    });
    if (AssetStore* store = AssetStore::TryCurrent()) {
        store->SetMainThreadMayWait(false);
        store->SetFileReader([folder = store->Folder()](const std::filesystem::path& file, std::uintmax_t maxBytes) {
            return FetchedFiles::ReadOrFetch(file, maxBytes, folder, AssetUrl);
        });
    }
}

WebHost::~WebHost() { SaveStore::SetAfterChange(nullptr); }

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
    Log::Info("Running in the browser");
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebHost::OnResize);
    // Frames at the display's rate (requestAnimationFrame); main() stays on the stack, never returning.
    emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

void WebHost::Frame(void* host) {
    auto* self = static_cast<WebHost*>(host);
    self->FollowViewport();
    if (self->RunOneFrame(*self->runtime_, self->limits_)) return;
    emscripten_cancel_main_loop();
    const int code = self->End(*self->runtime_);
    Log::Info("The run ended with exit code {}", code);
}

}  // namespace engine
