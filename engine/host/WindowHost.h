#pragma once
#include "engine/host/SdlHost.h"

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace engine {

// A resizable portrait SDL window. Mouse (and touch, as mouse) events become pointer input, the
// wheel scrolls, and while a text field is selected SDL's text input (with the desktop's input
// method) is on and its text, composition and keys go to the field.
class WindowHost : public SdlHost {
public:
    explicit WindowHost(HostOptions options) : SdlHost(std::move(options)) {}
    ~WindowHost() override;
    static bool DisplayAvailable();  // an X11 or Wayland display is named in the environment

protected:
    bool Open() override;
    Vector2 ScreenSize() const override;
    void PumpEvents(Runtime& runtime, UiSystem& ui) override;
    int RefreshRate() const override;
    bool Resize(Vector2 size) override;
    // Whether the player sizes the window (resizable, down to a smallest size); otherwise the host
    // sets its size itself.
    virtual bool PlayerSized() const { return true; }
    SDL_Window* Window() const { return window_; }

private:
    void Handle(const SDL_Event& event, Runtime& runtime, UiSystem& ui);
    Vector2 ToScreen(int x, int y) const;

    SDL_Window* window_ = nullptr;
    bool textInput_ = false;
    Vector2 pointer_;
};

}  // namespace engine
