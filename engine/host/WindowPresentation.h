#pragma once
// WindowPresentation: how a window host hands its software-drawn frames to the screen, chosen once at
// start (before the window's surface exists) and logged. The frames are drawn on the CPU either way;
// what costs is the hand-over. With a GPU, SDL's accelerated window surface (a streaming texture) is
// cheap. Without one, the only OpenGL is a software one (Mesa's llvmpipe), which spends a core and
// a hundred megabytes redrawing each frame as a texture; the plain framebuffer (X11 shared memory)
// copies the pixels instead. A choice already made in the environment (SDL_FRAMEBUFFER_ACCELERATION)
// is kept; other video drivers (the browser's) keep SDL's own way.
#include <string>

namespace engine {

class WindowPresentation {
public:
    enum class Way { Environment, Texture, Framebuffer, DriverDefault };

    // Decides for SDL's current video driver and the machine, sets SDL's hint, logs the choice.
    static Way Choose();
    // The decision itself: the driver's name, whether a GPU device is present, the environment's value.
    static Way Decide(const std::string& driver, bool gpuPresent, const char* environmentChoice);
    static bool GpuPresent();   // a DRM render or card node (/dev/dri)
};

}  // namespace engine
