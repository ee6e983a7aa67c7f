/*
 * Remembers the text last set and also passes it to SDL while the video subsystem runs; reads then
 * come from SDL, otherwise from the kept copy.
 */
#include "engine/host/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& Kept() {
    static std::string text;
    return text;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    Kept() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning("Clipboard refused the text: {}", SDL_GetError());
    return false;
}

std::string Clipboard::Text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Kept();
    char* shown = SDL_GetClipboardText();
    std::string text = shown ? shown : "";
    // The caller owns SDL's buffer, so it is freed after copying.
    SDL_free(shown);
    return text;
}

}  // namespace engine
