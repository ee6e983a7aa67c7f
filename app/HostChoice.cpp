/*
 * Copies the options a host needs into HostOptions, then picks the host class by build, headless
 * flag and display, in that order.
 */
#include "HostChoice.h"

#include "engine/core/Log.h"
#include "engine/host/OffscreenHost.h"
#include "engine/host/WindowHost.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/WebHost.h"
#endif

std::unique_ptr<engine::Host> MakeHost(const Options& options) {
    engine::HostOptions host;
    host.screenshotPath = options.screenshot;
    host.scriptPath = options.script;
    host.frameLogPath = options.frameLog;
    // The frame limit is not among these: main hands it to Run.
    host.size = {static_cast<float>(options.width), static_cast<float>(options.height)};
#ifdef __EMSCRIPTEN__
    return std::make_unique<engine::WebHost>(host);   // the browser page, whatever the options
#endif
    // With --headless the display is not even looked for.
    if (!options.headless && engine::WindowHost::DisplayAvailable()) return std::make_unique<engine::WindowHost>(host);
    if (!options.headless) engine::Log::Info("no display found: running offscreen");
    return std::make_unique<engine::OffscreenHost>(host);
}
