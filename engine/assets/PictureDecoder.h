#pragma once
// PictureDecoder: turns a PNG file into a Picture. Safe to call from several threads at once.
#include <optional>
#include <string>

#include "engine/assets/Picture.h"

namespace engine {

class PictureDecoder {
public:
    // The decoded picture, or nothing with `error` set to the reason (unreadable or not a picture).
    static std::optional<Picture> DecodeFile(const std::string& path, std::string& error);
};

}  // namespace engine
