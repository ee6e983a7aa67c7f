// Resampling and tinting a part of a picture: at its own size each pixel is only tinted (a transparent
// one stays colourless), exactly as the filter gives it; scaled, a flat picture stays flat.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PictureScaler.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 3x2: red, green, a transparent blue / white, half-transparent grey, black.
Picture Sample() {
    return Picture(3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 255});
}

TEST(PictureScaler, AtItsOwnSizeOnlyTheTintIsApplied) {
    const std::uint8_t tint[3] = {255, 128, 0};
    struct Case {
        ScreenRect source;
        int width, height;
        Bytes expected;
    };
    for (const Case& c : {
             Case{{{0, 0}, {3, 2}}, 3, 2, {255, 0, 0, 255, 0, 128, 0, 255, 0, 0, 0, 0, 255, 128, 0, 255, 128, 64, 0, 128, 0, 0, 0, 255}},
             Case{{{1, 1}, {2, 1}}, 2, 1, {128, 64, 0, 128, 0, 0, 0, 255}},
             Case{{{2, 0}, {1, 2}}, 1, 2, {0, 0, 0, 0, 0, 0, 0, 255}},
         })
        EXPECT_EQ(PictureScaler::Scale(Sample(), c.source, c.width, c.height, tint), c.expected)
            << c.source.min.x << "," << c.source.min.y << " " << c.width << "x" << c.height;
}

TEST(PictureScaler, AFlatPictureScaledStaysFlatAndTinted) {
    const Picture flat(4, 4, Bytes(4 * 4 * 4, 200));
    const std::uint8_t tint[3] = {255, 255, 51};
    const Bytes out = PictureScaler::Scale(flat, {{0, 0}, {4, 4}}, 3, 5, tint);
    ASSERT_EQ(out.size(), 3u * 5u * 4u);
    for (std::size_t i = 0; i < out.size(); i += 4) EXPECT_EQ((Bytes{out[i], out[i + 1], out[i + 2], out[i + 3]}), (Bytes{200, 200, 40, 200})) << i;
}

}  // namespace
}  // namespace engine
