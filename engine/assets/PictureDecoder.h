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
    // The decoded picture, or nullptr with `error` set to the reason (not a picture SDL_image reads).
    static std::shared_ptr<const Picture> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
