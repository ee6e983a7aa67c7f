/*
 * Turns a level's guesses into something to share, once as lines of emoji and once as a picture.
 * Both forms go through one helper that puts a character's three verdicts in a fixed order, so the
 * marks in the text and the squares in the picture line up. The picture is built in one RGBA
 * buffer from back to front: its size is worked out first, then the background is painted, then
 * the optional header is blended in, then the squares are filled. Nothing is kept between calls.
 */
#include "game/Utils/ShareCard.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace game {
namespace {

// Measured in pixels. Three squares and two inner gaps make a character 3 * 40 + 2 * 6 = 132 wide,
// so a row of four characters without a header gives a card 2 * 32 + 4 * 132 + 3 * 26 = 670 wide.
constexpr int Square = 40, InnerGap = 6, CharacterGap = 26, RowGap = 12, Padding = 32, HeaderGap = 24;
constexpr engine::Color Background{0.97f, 0.95f, 0.92f, 1};

std::array<GuessResult, 3> Layers(const CharacterHitResult& hit) {
    return {hit.CharHitResult, hit.PinyinHitResult, hit.ToneHitResult()};
}

// Nothing is clipped: the rectangle must lie inside the buffer, and `width` is the card's width,
// not the rectangle's. Channels must be within 0 to 1 and are rounded, so 0.97 becomes 247. The
// colour's own alpha is ignored and pixels are written opaque.
void Fill(std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int w, int h, const engine::Color& color) {
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(color.r * 255.f + 0.5f), static_cast<std::uint8_t>(color.g * 255.f + 0.5f),
                                static_cast<std::uint8_t>(color.b * 255.f + 0.5f), 255};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            std::copy(px, px + 4, rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
}

// Lays `picture` over the card at (x0, y0) by its alpha.
void Blend(std::vector<std::uint8_t>& rgba, int width, int x0, int y0, const engine::Picture& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint8_t* source = picture.Pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) + static_cast<std::size_t>(x)) * 4;
            std::uint8_t* target = rgba.data() + (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0 + x)) * 4;
            const int alpha = source[3];
            // Adding 127 before dividing by 255 rounds to the nearest value: black at alpha 128
            // over 247 gives (0 + 247 * 127 + 127) / 255 = 123. The target's alpha is left alone,
            // which relies on the background being opaque already.
            for (int c = 0; c < 3; ++c) target[c] = static_cast<std::uint8_t>((source[c] * alpha + target[c] * (255 - alpha) + 127) / 255);
        }
}

}  // namespace

const char* ShareCard::Mark(GuessResult verdict) {
    switch (verdict) {
    case GuessResult::Correct: return "🟩";
    case GuessResult::Exist: return "🟧";
    case GuessResult::Wrong: break;
    }
    // Sits after the switch so that a value outside the enumerators also gets a mark.
    return "⬜";
}

std::string ShareCard::Text(const std::string& where, bool won, const std::vector<Row>& rows) {
    // A win on the third guess reads 3/8, since the last row is the winning one; a loss reads X/8
    // however many rows there are.
    std::string text = fmt::format("{} {} {}/{}", GameName, where, won ? std::to_string(rows.size()) : "X", MaxGuesses);
    for (const Row& row : rows) {
        text += '\n';
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ' ';
            for (GuessResult verdict : Layers(row[i])) text += Mark(verdict);
        }
    }
    return text;
}

engine::Picture ShareCard::Draw(const std::vector<Row>& rows, const VerdictPalette::Colors& colors,
                                const std::optional<engine::Picture>& header) {
    // Starting at one character, and at one row below, keeps the size formulas free of negative
    // gaps when there are no guesses; such a card is a blank background.
    std::size_t widest = 1;
    for (const Row& row : rows) widest = std::max(widest, row.size());
    const int characters = static_cast<int>(widest);
    const int rowCount = std::max<int>(1, static_cast<int>(rows.size()));
    const int groupWidth = 3 * Square + 2 * InnerGap;
    const int headerWidth = header ? header->Width() : 0, headerHeight = header ? header->Height() + HeaderGap : 0;
    const int width = 2 * Padding + std::max(headerWidth, characters * groupWidth + (characters - 1) * CharacterGap);
    const int height = 2 * Padding + headerHeight + rowCount * Square + (rowCount - 1) * RowGap;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Must come before the header: blending mixes with the pixels already there, and the buffer
    // starts as zeros.
    Fill(rgba, width, 0, 0, width, height, Background);
    if (header) Blend(rgba, width, Padding, Padding, *header);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto layers = Layers(rows[r][c]);
            for (std::size_t layer = 0; layer < layers.size(); ++layer) {
                // The second character's third square starts at 32 + 1 * (132 + 26) + 2 * (40 + 6)
                // = 282.
                const int x = Padding + static_cast<int>(c) * (groupWidth + CharacterGap) + static_cast<int>(layer) * (Square + InnerGap);
                const int y = Padding + headerHeight + static_cast<int>(r) * (Square + RowGap);
                Fill(rgba, width, x, y, Square, Square, colors.at(layers[layer]));
            }
        }
    return {width, height, std::move(rgba)};
}

}  // namespace game
