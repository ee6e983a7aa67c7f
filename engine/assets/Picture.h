#pragma once
// Picture: a decoded image in memory, 8-bit RGBA rows top to bottom. Renderers make their texture
// from it on the main thread when it is first drawn.
#include <cstdint>
#include <vector>

namespace engine {

class Picture {
public:
    Picture(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixels() const { return rgba_.data(); }
    std::size_t ByteSize() const { return rgba_.size(); }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
