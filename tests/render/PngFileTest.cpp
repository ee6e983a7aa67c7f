// Pictures written as PNG files read back exactly: every channel, alpha included, at odd sizes and
// with rows that differ from their neighbours (the filter works across pixels, never across rows).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/PictureDecoder.h"
#include "engine/render/PngFile.h"

namespace {

std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        state = state * 1103515245u + 12345u;
        // Flat runs, steps and noise, so every byte difference (wrapping ones too) is written.
        rgba[i] = (i / 64) % 3 == 0 ? std::uint8_t(200) : static_cast<std::uint8_t>(state >> 16);
    }
    return rgba;
}

TEST(PngFile, APictureWrittenReadsBackPixelForPixel) {
    const std::string folder = std::string(TANDLE_BINARY_DIR) + "/test-png-file";
    std::filesystem::create_directories(folder);
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const engine::Picture picture(width, height, Pattern(width, height));
        const std::string path = folder + "/shot.png";
        std::string error;
        ASSERT_TRUE(engine::PngFile::Write(picture, path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto read = engine::PictureDecoder::Decode(bytes, error);
        ASSERT_NE(read, nullptr) << error;
        ASSERT_EQ(read->Width(), width);
        ASSERT_EQ(read->Height(), height);
        EXPECT_TRUE(std::equal(picture.Pixels(), picture.Pixels() + picture.ByteSize(), read->Pixels()));
    }
}

}  // namespace
