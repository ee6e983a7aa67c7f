/*
 * Turns text into textures once and hands the same texture back while it stays in use. Get looks a
 * piece up, rendering it on a miss, and stamps it with the frame counter that EndFrame advances
 * and compares when it sweeps.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/FontSet.h"

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, entry] : pieces_)
        if (entry.piece.texture) SDL_DestroyTexture(entry.piece.texture);
}

const TextCache::Piece& TextCache::Get(std::size_t face, int pixelSize, const std::string& utf8, Rgb color) {
    // The text comes last, so colons in it cannot blur the other parts: white "a:b" in face 0 at
    // 24 gives "0:24:16777215:a:b".
    std::string key = std::to_string(face) + ':' + std::to_string(pixelSize) + ':' +
                      std::to_string((color.r << 16) | (color.g << 8) | color.b) + ':' + utf8;
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        Piece piece;
        TTF_Font* font = fonts_.Font(face, pixelSize);
        SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{color.r, color.g, color.b, 255}) : nullptr;
        if (surface) {
            piece.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            piece.width = surface->w;
            piece.height = surface->h;
            piece.ascent = TTF_FontAscent(font);
            SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
        ++renders_;
        // A failed rendering is stored too, so it is not tried again each frame.
        it = pieces_.emplace(std::move(key), Entry{piece, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.piece;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeps run every 60th frame: a piece last used in frame 10 outlives the sweep at 300 (idle
    // 290) and goes at 360.
    if (frame_ % 60 != 0) return;
    std::erase_if(pieces_, [&](auto& item) {
        if (frame_ - item.second.lastUsed <= MaxIdleFrames) return false;
        if (item.second.piece.texture) SDL_DestroyTexture(item.second.piece.texture);
        return true;
    });
}

}  // namespace engine
