#pragma once
// PictureDecoder: turns the bytes of a PNG file into a Picture. Safe to call from several threads at
// once (the asset store's workers decode pictures side by side).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"

namespace engine {

class PictureDecoder {
public:
    // Caps on a picture: the header's declared size is checked before anything is decoded (a small
    // file may declare gigabytes of pixels), the file's size before it is read, and every chunk's
    // declared length against what is left of the file before the PNG reader sees it.
    static constexpr int MaxWidth = 4096;
    static constexpr int MaxHeight = 4096;
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(32) << 20;

    // The decoded picture, or nullptr with `error` set to the reason (not a PNG file, larger than the
    // caps, or damaged).
    static std::shared_ptr<const Picture> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
