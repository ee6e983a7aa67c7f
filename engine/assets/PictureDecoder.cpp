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

std::shared_ptr<const Picture> PictureDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    InitialisePngLoader();
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) {
        error = SDL_GetError();
        return nullptr;
    }
    const SurfacePtr loaded(IMG_Load_RW(memory, /*freesrc=*/1));
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes, source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    return std::make_shared<const Picture>(rgba->w, rgba->h, std::move(pixels));
}

}  // namespace engine
