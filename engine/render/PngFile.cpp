#include "engine/render/PngFile.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/RegularFile.h"

namespace engine {

namespace {

// An SDL stream that appends what is written to a byte string, so the PNG is encoded in memory and
// written to the file in one checked step.
std::size_t Append(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    auto& bytes = *static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes.append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 Position(SDL_RWops* stream, Sint64 offset, int whence) {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
}

Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size()); }

int Close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The PNG's bytes, or false with the reason.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    stream->hidden.unknown.data1 = &png;
    stream->write = &Append;
    stream->seek = &Position;
    stream->size = &Size;
    stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    stream->close = &Close;
    if (IMG_SavePNG_RW(surface, stream, /*freedst=*/1) == 0) return true;
    error = IMG_GetError();
    return false;
}

}  // namespace

bool PngFile::Write(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        error = "the picture is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.Pixels()), picture.Width(), picture.Height(),
                                                              32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::string png;
    const bool encoded = EncodePng(surface, png, error);
    SDL_FreeSurface(surface);
    if (!encoded) return false;
    error = WriteWholeFile(path, png);
    return error.empty();
}

}  // namespace engine
