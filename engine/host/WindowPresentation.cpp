/*
 * Chooses how SDL shows window frames by setting one SDL hint or leaving it alone. Decide is a
 * pure function of its three arguments; Choose gathers them from SDL, /dev/dri and the
 * environment, then applies and logs the answer.
 */
#include "engine/host/WindowPresentation.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

// A non-empty environment value beats everything: ("x11", false, "1") gives Environment, while
// ("x11", false, "") gives Framebuffer.
WindowPresentation::Way WindowPresentation::Decide(const std::string& driver, bool gpuPresent, const char* environmentChoice) {
    if (environmentChoice && *environmentChoice) return Way::Environment;
    if (driver == "x11") return gpuPresent ? Way::Texture : Way::Framebuffer;
    // Wayland has no framebuffer of its own in SDL 2: the texture is its only way.
    return driver == "wayland" ? Way::Texture : Way::DriverDefault;
}

bool WindowPresentation::GpuPresent() {
    std::error_code error;
    // With the error code passed, a missing /dev/dri gives an empty loop and so false, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

WindowPresentation::Way WindowPresentation::Choose() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const Way way = Decide(driver ? driver : "", GpuPresent(), std::getenv("SDL_FRAMEBUFFER_ACCELERATION"));
    switch (way) {
    // No hint is set, since SDL reads this variable itself.
    case Way::Environment:
        Log::Info("Window frames presented as SDL_FRAMEBUFFER_ACCELERATION={} asks", std::getenv("SDL_FRAMEBUFFER_ACCELERATION"));
        break;
    case Way::Framebuffer:
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Log::Info("Window frames presented through the plain framebuffer (no GPU: the only OpenGL would be software)");
        break;
    case Way::Texture:
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        // The driver is not null here: Decide gives Texture only for "x11" and "wayland".
        Log::Info("Window frames presented through an accelerated streaming texture ({} video driver)", driver);
        break;
    case Way::DriverDefault:
        Log::Info("Window frames presented as the {} video driver does by default", driver ? driver : "unknown");
        break;
    }
    return way;
}

}  // namespace engine
