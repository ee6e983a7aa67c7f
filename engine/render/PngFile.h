#pragma once
// PngFile: writes a picture as a PNG file.
#include <string>

#include "engine/assets/Picture.h"

namespace engine {

class PngFile {
public:
    // False with the reason in `error` when the picture is empty or the file cannot be written.
    static bool Write(const Picture& picture, const std::string& path, std::string& error);
};

}  // namespace engine
