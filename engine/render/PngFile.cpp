#include "engine/render/PngFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>
#else
#include <zlib.h>
#endif

#include "engine/core/RegularFile.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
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

// The PNG's bytes, or false with the reason (the browser build has SDL_image's encoder only, which
// takes the whole picture).
bool EncodePng(int width, int height, const PngFile::RowSource& rows, std::string& png, std::string& error) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!rows(0, height, rgba.data())) {
        error = "the picture's rows cannot be read";
        return false;
    }
    const Picture picture(width, height, std::move(rgba));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.Pixels()), picture.Width(), picture.Height(),
                                                              32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    stream->hidden.unknown.data1 = &png;
    stream->write = &Append;
    stream->seek = &Position;
    stream->size = &Size;
    stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    stream->close = &Close;
    const bool saved = IMG_SavePNG_RW(surface, stream, /*freedst=*/1) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}
#else
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.append(type, 4);
    png.append(data);
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), static_cast<uInt>(png.size() - start))));
}

// The PNG's bytes, or false with the reason. Screenshots are written often (every step of a script)
// and read rarely: each row is filtered by its left neighbour (flat screen areas become runs of
// zeros) and deflated at zlib's fastest level, a row at a time, so no filtered copy of the whole
// picture is held. That is some ten times faster than libpng's adaptive filters at its default level.
bool EncodePng(int pictureWidth, int pictureHeight, const PngFile::RowSource& rows, std::string& png, std::string& error) {
    constexpr int BandRows = 32;
    const auto width = static_cast<std::size_t>(pictureWidth), height = static_cast<std::size_t>(pictureHeight);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, deflate, adaptive filtering, not interlaced
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
        error = "cannot start the PNG compressor";
        return false;
    }
    std::string packed;
    std::vector<std::uint8_t> band(width * 4 * BandRows);
    std::vector<std::uint8_t> row(1 + width * 4);
    std::vector<std::uint8_t> out(1 << 16);
    row[0] = 1;  // the Sub filter
    int status = Z_OK;
    for (std::size_t y = 0; y < height && status == Z_OK; ++y) {
        const std::size_t inBand = y % BandRows;
        if (inBand == 0 && !rows(static_cast<int>(y), static_cast<int>(std::min<std::size_t>(BandRows, height - y)), band.data())) {
            deflateEnd(&stream);
            error = "the picture's rows cannot be read";
            return false;
        }
        const std::uint8_t* pixels = band.data() + inBand * width * 4;
        std::memcpy(row.data() + 1, pixels, 4);
        for (std::size_t i = 4; i < width * 4; ++i) row[1 + i] = static_cast<std::uint8_t>(pixels[i] - pixels[i - 4]);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 && status == Z_OK);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "the PNG compressor failed";
        return false;
    }
    png.assign("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return true;
}
#endif

}  // namespace

bool PngFile::Write(const Picture& picture, const std::string& path, std::string& error) {
    const auto rowBytes = static_cast<std::size_t>(picture.Width()) * 4;
    return Write(
        picture.Width(), picture.Height(),
        [&](int first, int count, std::uint8_t* rgba) {
            std::memcpy(rgba, picture.Pixels() + static_cast<std::size_t>(first) * rowBytes, static_cast<std::size_t>(count) * rowBytes);
            return true;
        },
        path, error);
}

bool PngFile::Write(int width, int height, const RowSource& rows, const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::string png;
    if (!EncodePng(width, height, rows, png, error)) return false;
    error = WriteWholeFile(path, png);
    return error.empty();
}

}  // namespace engine
