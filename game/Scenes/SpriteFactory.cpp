#include "game/Scenes/SpriteFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/ByteRounding.h"

namespace game {
namespace {

// Signed distance from the point to a rounded rectangle centred at the origin (negative inside).
float RoundedDistance(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::abs(x) - (halfW - radius), qy = std::abs(y) - (halfH - radius);
    // hypot(a, 0) is exactly a: only the corners need the square root.
    const float outside = qx > 0 && qy > 0 ? std::hypot(qx, qy) : std::max(qx, 0.f) + std::max(qy, 0.f);
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// A ramp one pixel wide across the edge: 1 from half a pixel inside, 0.5 on the edge, 0 from half
// a pixel outside.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Paints `color` over the pixel with the given coverage (straight alpha).
void Blend(std::uint8_t* p, engine::Color color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0) return;
    const float below = static_cast<float>(p[3]) / 255.f;
    const float out = a + below * (1 - a);
    const float c[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        const float under = static_cast<float>(p[i]) / 255.f;
        p[i] = engine::RoundToByte(std::clamp((c[i] * a + under * below * (1 - a)) / out * 255.f, 0.f, 255.f));
    }
    p[3] = engine::RoundToByte(std::clamp(out * 255.f, 0.f, 255.f));
}

// Blend with a memory of its last pixel: a shape's inside (and its outside) repeats the same
// coverage over the same pixel for most of the picture, which then costs a compare and a copy.
class Blender {
public:
    explicit Blender(engine::Color color) : color_(color) {}
    void operator()(std::uint8_t* p, float coverage) {
        if (coverage <= 0) return;
        if (!(coverage == lastCoverage_ && std::equal(p, p + 4, lastUnder_))) {
            std::copy(p, p + 4, lastUnder_);
            lastCoverage_ = coverage;
            Blend(p, color_, coverage);
            std::copy(p, p + 4, lastResult_);
            return;
        }
        std::copy(lastResult_, lastResult_ + 4, p);
    }

private:
    engine::Color color_;
    float lastCoverage_ = -1;
    std::uint8_t lastUnder_[4] = {}, lastResult_[4] = {};
};

struct Canvas {
    int w, h;
    // Four bytes per pixel, row by row from the top, starting fully transparent.
    std::vector<std::uint8_t> rgba;
    Canvas(int width, int height) : w(width), h(height), rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

    // A rounded rectangle centred at (cx, cy).
    void Shape(float cx, float cy, float halfW, float halfH, float radius, engine::Color color) {
        Blender blend(color);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = RoundedDistance(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy, halfW, halfH, radius);
                blend(&rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4], Coverage(d));
            }
    }
    std::shared_ptr<const engine::Picture> Done() { return std::make_shared<engine::Picture>(w, h, std::move(rgba)); }
};

std::shared_ptr<const engine::Picture> DrawRoundedBox(int w, int h, float radius, engine::Color fill, engine::Color border,
                                                      float borderWidth) {
    Canvas canvas(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    if (borderWidth > 0) canvas.Shape(cx, cy, cx, cy, radius, border);
    canvas.Shape(cx, cy, cx - borderWidth, cy - borderWidth, std::max(0.f, radius - borderWidth), fill);
    return canvas.Done();
}

// A triangle `w` x `h`, one edge the full width and its tip at the other side's centre: at the bottom
// when `down`, else at the top.
std::shared_ptr<const engine::Picture> Triangle(int w, int h, engine::Color fill, bool down) {
    Canvas canvas(w, h);
    const float halfW = static_cast<float>(w) / 2, height = static_cast<float>(h);
    const float slant = std::hypot(halfW, height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the slanted side nearer to the pixel (the full-width edge is the picture's).
            const float px = std::abs(static_cast<float>(x) + 0.5f - halfW);
            const float py = down ? static_cast<float>(y) + 0.5f : height - static_cast<float>(y) - 0.5f;
            const float d = (height * px + halfW * py - halfW * height) / slant;
            Blend(&canvas.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4], fill, Coverage(d));
        }
    return canvas.Done();
}

}  // namespace

// Screens ask for the same boxes over and over (every button of a size and colour): one made is
// handed out again while any holder keeps it.
std::shared_ptr<const engine::Picture> SpriteFactory::RoundedBox(int w, int h, float radius, engine::Color fill,
                                                                 engine::Color border, float borderWidth) {
    using Key = std::array<float, 12>;
    static std::mutex mutex;
    static std::map<Key, std::weak_ptr<const engine::Picture>> made;
    const Key key{static_cast<float>(w), static_cast<float>(h), radius, fill.r, fill.g, fill.b, fill.a, border.r, border.g, border.b,
                  border.a, borderWidth};
    const std::lock_guard lock(mutex);
    if (auto kept = made[key].lock()) return kept;
    auto box = DrawRoundedBox(w, h, radius, fill, border, borderWidth);
    made[key] = box;
    return box;
}

std::shared_ptr<const engine::Picture> SpriteFactory::Switch(int w, int h, bool on, engine::Color onColor) {
    Canvas canvas(w, h);
    // The knob keeps clear of the middle, so the middle always shows the track's colour.
    const float cy = static_cast<float>(h) / 2, half = static_cast<float>(h) * 0.26f;
    const float cx = static_cast<float>(w) / 2, trackHalf = static_cast<float>(w) * 0.45f;
    canvas.Shape(cx, cy, trackHalf, half, half, on ? onColor : engine::Color{0.70f, 0.70f, 0.72f, 1});
    // A rim of 6 units round the knob. At 220 x 144 the track's half height is 37.4 and the knob's
    // radius 31.4; when on, its centre is at x 171.6 and its left edge at 140, clear of the middle
    // at 110.
    const float knob = half - 6;
    canvas.Shape(on ? cx + trackHalf - half : cx - trackHalf + half, cy, knob, knob, knob, engine::Color::White());
    return canvas.Done();
}

std::shared_ptr<const engine::Picture> SpriteFactory::DottedBar(int w, int h, int dots) {
    Canvas canvas(w, h);
    const float radius = static_cast<float>(h) / 2;
    // The end dots touch the picture's sides: 100 x 20 with 5 dots gives a step of 80 / 4 = 20 and
    // centres at 10, 30, 50, 70, 90. A single dot takes step 0, avoiding a division by zero, and
    // sits at the left end.
    const float step = dots > 1 ? (static_cast<float>(w) - 2 * radius) / static_cast<float>(dots - 1) : 0;
    for (int i = 0; i < dots; ++i)
        canvas.Shape(radius + step * static_cast<float>(i), radius, radius, radius, radius, engine::Color::White());
    return canvas.Done();
}

std::shared_ptr<const engine::Picture> SpriteFactory::DownTriangle(int w, int h, engine::Color fill) { return Triangle(w, h, fill, true); }

std::shared_ptr<const engine::Picture> SpriteFactory::UpTriangle(int w, int h, engine::Color fill) { return Triangle(w, h, fill, false); }

}  // namespace game
