/*
 * Wraps the picture's pixels in an SDL surface and has SDL_image save it.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool PngFile::Write(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        error = "the picture is empty";
        return false;
    }
    // The surface borrows the pixels without copying them, so the picture must outlive it; SDL
    // wants a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.Pixels()), picture.Width(), picture.Height(),
                                                              32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    // Read before the surface is freed, ahead of any further SDL call.
    if (!ok) error = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
