#include "engine/assets/PictureDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

struct SurfaceRelease {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceRelease>;

// SDL_image sets its PNG loader up on first use; do that once, before any worker races for it.
void InitialisePngLoader() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

// A chunk type as it may be printed: its four letters, or their byte values when they are not letters.
std::string ForMessage(const std::string& type) {
    const bool letters = std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (letters) return type;
    std::string shown;
    for (char c : type) shown += (shown.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(c));
    return "(" + shown + ")";
}

// Empty when every chunk, from the first to IEND, lies within the file; else the first that does not.
// The PNG reader trusts a chunk's declared length: one flipped bit there sends it reading (and
// checksumming) gigabytes past the end of a small file, so that is refused before it runs.
std::string CheckPngChunks(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t SignatureBytes = 8, FrameBytes = 12;  // length, type, CRC
    constexpr std::uint32_t LongestChunk = 0x7fffffff;
    for (std::size_t at = SignatureBytes; at + FrameBytes <= bytes.size();) {
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        const std::size_t left = bytes.size() - at - FrameBytes;
        if (length > LongestChunk || length > left)
            return "damaged: chunk " + ForMessage(type) + " at byte " + std::to_string(at) + " declares " + std::to_string(length) +
                   " bytes, more than the " + std::to_string(left) + " left in the " + std::to_string(bytes.size()) + "-byte file";
        if (type == "IEND") return "";
        at += FrameBytes + length;
    }
    return "damaged: the file ends before its IEND chunk";
}

// Empty when the bytes start as a PNG whose header declares a size within the caps, else why not.
// A PNG opens with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height.
std::string CheckPngHeader(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0) return "not a PNG file";
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "not a PNG file (no IHDR header first)";
    const std::uint32_t width = BigEndian32(bytes.data() + 16), height = BigEndian32(bytes.data() + 20);
    if (width > std::uint32_t(PictureDecoder::MaxWidth) || height > std::uint32_t(PictureDecoder::MaxHeight))
        return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", larger than the " +
               std::to_string(PictureDecoder::MaxWidth) + "x" + std::to_string(PictureDecoder::MaxHeight) + " a picture may be";
    return CheckPngChunks(bytes);
}

}  // namespace

std::shared_ptr<const Picture> PictureDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (error = CheckPngHeader(bytes); !error.empty()) return nullptr;
    InitialisePngLoader();
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) {
        error = SDL_GetError();
        return nullptr;
    }
    const SurfacePtr loaded(IMG_LoadTyped_RW(memory, /*freesrc=*/1, "PNG"));
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // Converted straight into the picture's own rows: no second surface, no copy of it. Only a
    // palette picture (palette and grey PNGs), which SDL cannot convert that way, takes a converted
    // surface first.
    SurfacePtr direct;
    const SDL_Surface* source = loaded.get();
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        direct.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!direct) {
            error = SDL_GetError();
            return nullptr;
        }
        source = direct.get();
    }
    const auto width = static_cast<std::size_t>(source->w), height = static_cast<std::size_t>(source->h);
    std::vector<std::uint8_t> pixels(width * height * 4);
    if (SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch, SDL_PIXELFORMAT_RGBA32,
                          pixels.data(), source->w * 4) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::make_shared<const Picture>(source->w, source->h, std::move(pixels));
}

}  // namespace engine
