// What the page hands the game once a file it fetches in the background has come (web/pre.js).
// Called on the page's main thread between frames, where the game runs.
#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontSet.h"

extern "C" EMSCRIPTEN_KEEPALIVE void tandle_font_arrived(const char* file) {
    engine::FontSet* fonts = engine::FontSet::Active();
    if (!fonts || !file) return;
    fonts->AddFallbackFace(file);
    engine::Log::Info("Font {} added", file);
}
