#include "engine/assets/PictureDecoder.h"

#include <cstring>
#include <memory>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

struct SurfaceRelease { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceRelease>;

// SDL_image sets its PNG loader up on first use; do that once, before any worker races for it.
void InitialisePngLoader() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

}  // namespace

std::optional<Picture> PictureDecoder::DecodeFile(const std::string& path, std::string& error) {
    InitialisePngLoader();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const SurfacePtr loaded(IMG_Load_RW(file, /*freesrc=*/1));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + row * rowBytes, source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    return Picture(rgba->w, rgba->h, std::move(pixels));
}

}  // namespace engine
