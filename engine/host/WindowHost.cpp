/*
 * Supplies the frame loop with an SDL window: Open makes the window and its renderer, and
 * PumpEvents drains SDL's queue once a frame, turning each event it knows into a UiSystem call.
 * Mouse positions pass through ToScreen, which converts them from SDL's top-left origin using the
 * current window height. SDL's text input is switched on and off to follow what the UI wants.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScreenSpace.h"
#include "engine/host/WindowPresentation.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return std::nullopt;  // space and letters arrive as text
    }
}

}  // namespace

bool WindowHost::DisplayAvailable() {
    // A variable that is set but empty counts as not set.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

WindowHost::~WindowHost() {
    // The renderer draws to the window, so it goes first; left to the base class, it would outlive
    // the window.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("cannot open the display: {}", SDL_GetError());
        return false;
    }
    // Needs the video subsystem up, as it asks for the current driver, and must run before the
    // window is made.
    WindowPresentation::Choose();
    window_ = SDL_CreateWindow("Tandle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(options_.size.x), static_cast<int>(options_.size.y),
                               PlayerSized() ? Uint32{SDL_WINDOW_RESIZABLE} : Uint32{0});
    if (!window_) {
        Log::Error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    if (PlayerSized()) SDL_SetWindowMinimumSize(window_, 270, 480);
    // SDL 2 can start with text input on. It is turned off to agree with textInput_, which starts
    // false, because PumpEvents acts only on a change.
    SDL_StopTextInput();
    renderer_ = SdlRenderer::ForWindow(window_);
    return renderer_ != nullptr;
}

Vector2 WindowHost::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Takes the size at once where the window system allows it (Xvfb without a window manager does).
bool WindowHost::Resize(Vector2 size) {
    SDL_SetWindowSize(window_, static_cast<int>(size.x), static_cast<int>(size.y));
    // SDL_SetWindowSize returns nothing, so the size is read back. A fractional request fails
    // here: 800.5 is cut to 800 and no longer compares equal.
    return ScreenSize().x == size.x && ScreenSize().y == size.y;
}

int WindowHost::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a refresh rate of 0 when it does not know it; that falls through to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

Vector2 WindowHost::ToScreen(int x, int y) const {
    return ScreenSpace{ScreenSize().y}.FromScreen({static_cast<float>(x), static_cast<float>(y)});
}

void WindowHost::PumpEvents(Runtime& runtime, UiSystem& ui) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, runtime, ui);
    // Looked at after the events, since a click among them may have selected or left a field.
    if (ui.WantsTextInput() != textInput_) {
        textInput_ = ui.WantsTextInput();
        if (textInput_) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

void WindowHost::Handle(const SDL_Event& event, Runtime& runtime, UiSystem& ui) {
    switch (event.type) {
    case SDL_QUIT: runtime.RequestQuit(); break;
    case SDL_WINDOWEVENT: renderer_->Invalidate(); break;  // resized or exposed: draw the next frame in full
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) ui.PointerDown(pointer_ = ToScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) ui.PointerUp(pointer_ = ToScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION: ui.PointerMove(pointer_ = ToScreen(event.motion.x, event.motion.y)); break;
    // Scrolls at the position kept from the last left click or movement.
    case SDL_MOUSEWHEEL: ui.Scroll(pointer_, static_cast<float>(event.wheel.y)); break;
    case SDL_TEXTINPUT: ui.TextInput(event.text.text); break;
    case SDL_TEXTEDITING: ui.TextEditing(event.edit.text); break;
    case SDL_KEYDOWN:
        // Named keys go to the UI with or without a field. SDL's letter keycodes are lowercase
        // ASCII, so Shift+A without a field arrives as "a". While text input is on, SDL_TEXTINPUT
        // brings the letter instead, and sending it here too would double it.
        if (auto key = KeyOf(event.key.keysym.sym)) ui.KeyDown(*key);
        // Without a field there is no text input: a letter key still reaches the screen as text.
        else if (const SDL_Keycode sym = event.key.keysym.sym;
                 !textInput_ && sym >= SDLK_a && sym <= SDLK_z && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
            ui.TextInput(std::string(1, static_cast<char>(sym)));
        break;
    default: break;
    }
}

}  // namespace engine
