#pragma once
// PngFile: writes a picture as a PNG file, from a whole picture or from bands of rows asked for in
// turn (a screenshot read off the screen a band at a time, with no copy of the whole frame).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Picture.h"

namespace engine {

class PngFile {
public:
    // False with the reason in `error` when the picture is empty or the file cannot be written.
    static bool Write(const Picture& picture, const std::string& path, std::string& error);

    // Fills `rgba` with `count` RGBA rows from row `first` on (top down); false when it cannot.
    using RowSource = std::function<bool(int first, int count, std::uint8_t* rgba)>;
    static bool Write(int width, int height, const RowSource& rows, const std::string& path, std::string& error);
};

}  // namespace engine
