// The verdict colours as colour-blind players see them: each palette is passed through the Machado,
// Oliveira and Fernandes (2009) simulation of full protanopia, deuteranopia and tritanopia, and the
// colour distance (CIE76 delta E in CIELAB) between every two verdicts is measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/UI/Components/VerdictPalette.h"

namespace {

using game::GuessResult;
using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    std::string name;
    Matrix matrix;  // applied to linear RGB
};

const std::array<Vision, 4>& Visions() {
    static const std::array<Vision, 4> visions{{
        {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    }};
    return visions;
}

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIELAB (D65) of a colour as seen with the given vision.
std::array<double, 3> SeenLab(const engine::Color& color, const Matrix& m) {
    const double in[3] = {Linear(color.r), Linear(color.g), Linear(color.b)};
    double rgb[3];
    for (std::size_t i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The smallest distance between two of the palette's three verdicts under that vision.
double SmallestDistance(const game::VerdictPalette::Colors& palette, const Matrix& vision) {
    const GuessResult verdicts[3] = {GuessResult::Correct, GuessResult::Exist, GuessResult::Wrong};
    double smallest = 1e9;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            const auto p = SeenLab(palette.at(verdicts[a]), vision), q = SeenLab(palette.at(verdicts[b]), vision);
            smallest = std::min(smallest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
        }
    return smallest;
}

// Two colours this far apart (delta E 30) are told apart at a glance on the dark box face.
constexpr double ApartAtAGlance = 30;

}  // namespace

TEST(VerdictPalette, ColorBlindPaletteStaysApartUnderEveryVision) {
    for (const Vision& vision : Visions())
        EXPECT_GE(SmallestDistance(game::VerdictPalette::ColorBlind(), vision.matrix), ApartAtAGlance) << vision.name;
}

// Why the switch exists: the standard green and orange close up under red-green colour blindness.
TEST(VerdictPalette, StandardGreenAndOrangeCloseUpUnderRedGreenBlindness) {
    const auto& standard = game::VerdictPalette::Standard();
    EXPECT_GE(SmallestDistance(standard, Visions()[0].matrix), ApartAtAGlance);
    for (const Vision& vision : {Visions()[1], Visions()[2]})
        EXPECT_LT(SmallestDistance(standard, vision.matrix), ApartAtAGlance / 2) << vision.name;
}

// Texts naming a verdict's colour take the palette's colour as markup the text widget reads back.
TEST(VerdictPalette, MarkupWritesTheColourAsLowercaseHex) {
    using game::VerdictPalette;
    struct Case {
        engine::Color color;
        const char* expected;
    };
    for (const Case& c : {Case{VerdictPalette::ColorBlind().at(GuessResult::Exist), "<color=#ffb000>琥珀色</color>"},
                          Case{VerdictPalette::ColorBlind().at(GuessResult::Correct), "<color=#5aaaff>琥珀色</color>"},
                          Case{VerdictPalette::Standard().at(GuessResult::Exist), "<color=#ed9367>琥珀色</color>"},
                          Case{VerdictPalette::StandardCorrectText, "<color=#65c469>琥珀色</color>"}})
        EXPECT_EQ(VerdictPalette::Markup(c.color, "琥珀色"), c.expected);
}
