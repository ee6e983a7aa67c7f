/*
 * Resamples a rectangle of a four-channel picture to the given size and multiplies its colours,
 * but not its alpha, by a tint. A rectangle of whole pixels at its own size is copied through
 * lookup tables; anything else goes through a bilinear filter that blends four neighbouring source
 * pixels. Colours are weighted by alpha and divided by it again at the end, so the output is not
 * premultiplied. Rows are packed without padding, four bytes a pixel.
 */
#include "engine/render/PictureScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ByteRounding.h"

namespace engine {

namespace {

// The source is whole pixels of the picture at their own size: every output pixel is one source pixel
// (what the bilinear weights come to there), so only the tint is applied, through one table a channel.
bool SameSize(const Picture& picture, const ScreenRect& source, int width, int height) {
    // Tint reads pixels without clamping, so the rectangle must lie inside the picture as well as
    // start on whole pixels; a start at 0.5 goes to the filter instead.
    const auto whole = [](float v) { return std::floor(v) == v; };
    return static_cast<float>(width) == source.size.x && static_cast<float>(height) == source.size.y && whole(source.min.x) &&
           whole(source.min.y) && source.min.x >= 0 && source.min.y >= 0 &&
           source.min.x + source.size.x <= static_cast<float>(picture.Width()) &&
           source.min.y + source.size.y <= static_cast<float>(picture.Height());
}

void Tint(const Picture& picture, const ScreenRect& source, int width, int height, const std::uint8_t tint[3],
          std::vector<std::uint8_t>& out) {
    std::uint8_t table[3][256];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            table[c][v] = RoundToByte(std::clamp(static_cast<float>(v) * static_cast<float>(tint[c]) / 255.f, 0.f, 255.f));
    const auto left = static_cast<std::size_t>(source.min.x), top = static_cast<std::size_t>(source.min.y);
    const auto pw = static_cast<std::size_t>(picture.Width()), w = static_cast<std::size_t>(width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        // Source rows are a full picture width apart, while output rows are only as wide as the
        // rectangle.
        const std::uint8_t* from = picture.Pixels() + ((top + y) * pw + left) * 4;
        std::uint8_t* to = out.data() + y * w * 4;
        for (std::size_t x = 0; x < w; ++x, from += 4, to += 4) {
            const bool seen = from[3] > 0;  // a transparent pixel's colour is 0, as the filter gives it
            for (int c = 0; c < 3; ++c) to[c] = seen ? table[c][from[c]] : 0;
            to[3] = from[3];
        }
    }
}

}  // namespace

std::vector<std::uint8_t> PictureScaler::Scale(const Picture& picture, const ScreenRect& source, int width, int height,
                                               const std::uint8_t tint[3]) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SameSize(picture, source, width, height)) {
        Tint(picture, source, width, height, tint, out);
        return out;
    }
    const int pw = picture.Width(), ph = picture.Height();
    const std::uint8_t* pixels = picture.Pixels();
    // Neighbours beyond the border repeat the nearest edge pixel, which keeps the reads inside the
    // picture.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, pw - 1);
        y = std::clamp(y, 0, ph - 1);
        return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)) * 4;
    };
    const float sx = source.size.x / static_cast<float>(width), sy = source.size.y / static_cast<float>(height);
    // Each column's left source pixel and weight, worked out once for every row.
    std::vector<int> columnX(static_cast<std::size_t>(width));
    std::vector<float> columnT(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Maps pixel centres, not corners. Shrinking 4 pixels to 2 gives sx = 2, so column 0 lands
        // at 0.5 and mixes pixels 0 and 1 equally, and column 1 lands at 2.5 and mixes 2 and 3.
        const float fx = source.min.x + (static_cast<float>(x) + 0.5f) * sx - 0.5f;
        // Enlarging can give a position below zero: -0.25 must become pixel -1 with weight 0.75. A
        // plain cast would give pixel 0 and a negative weight.
        columnX[static_cast<std::size_t>(x)] = static_cast<int>(std::floor(fx));
        columnT[static_cast<std::size_t>(x)] = fx - static_cast<float>(columnX[static_cast<std::size_t>(x)]);
    }
    for (int y = 0; y < height; ++y) {
        const float fy = source.min.y + (static_cast<float>(y) + 0.5f) * sy - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const int x0 = columnX[static_cast<std::size_t>(x)];
            const float tx = columnT[static_cast<std::size_t>(x)];
            const std::uint8_t* corner[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            // In the same order as the corners above; the four weights add up to 1.
            const float weight[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float rgb[3] = {0, 0, 0}, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                // Weighting colour by alpha keeps hidden colours out of the edges: an opaque red
                // pixel mixed equally with a transparent one gives alpha 127.5, and dividing by
                // that brings the red back to 255.
                const float a = static_cast<float>(corner[k][3]) * weight[k];
                alpha += a;
                for (int c = 0; c < 3; ++c) rgb[c] += static_cast<float>(corner[k][c]) * a;
            }
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                // With four transparent corners there is nothing to divide by, so the colour is 0,
                // matching what Tint writes.
                const float value = alpha > 0 ? rgb[c] / alpha * static_cast<float>(tint[c]) / 255.f : 0;
                p[c] = RoundToByte(std::clamp(value, 0.f, 255.f));
            }
            p[3] = RoundToByte(std::clamp(alpha, 0.f, 255.f));
        }
    }
    return out;
}

}  // namespace engine
