#include "engine/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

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
}  // namespace

WebHost::WebHost(HostOptions options) : WindowHost(std::move(options)) {
    SaveStore::SetAfterChange(&BrowserStorage::SyncToBrowser);
    // There is no xdg-open in a browser: web addresses open in a new tab (the game runs on the page's
    // main thread, so the page is at hand). A browser may block a tab opened outside a tap's handler.
    Application::SetUrlOpener([](const std::string& url) {
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; }, url.c_str()) != 0;
    });
    if (AssetStore* store = AssetStore::TryCurrent()) {
        store->SetFileReader([folder = store->Folder()](const std::filesystem::path& file, std::uintmax_t maxBytes) {
            return FetchedFiles::ReadOrFetch(file, maxBytes, folder, AssetUrl);
        });
    }
}

WebHost::~WebHost() { SaveStore::SetAfterChange(nullptr); }

bool WebHost::Open() {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(CanvasSelector, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS && width > 0 && height > 0)
        options_.size = {static_cast<float>(width), static_cast<float>(height)};
    return WindowHost::Open();
}

int WebHost::Run(Runtime& runtime, const RunLimits& limits) {
    if (!Begin(runtime)) return 1;
    runtime_ = &runtime;
    limits_ = limits;
    Log::Info("Running in the browser");
    // Frames at the display's rate (requestAnimationFrame); main() stays on the stack, never returning.
    emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

void WebHost::Frame(void* host) {
    auto* self = static_cast<WebHost*>(host);
    if (self->RunOneFrame(*self->runtime_, self->limits_)) return;
    emscripten_cancel_main_loop();
    const int code = self->End(*self->runtime_);
    Log::Info("The run ended with exit code {}", code);
}

}  // namespace engine
