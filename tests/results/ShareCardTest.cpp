// The result card: a header without the answer, one row of three marks per character for each guess,
// and the same rows as squares in a picture, under the header drawn as a line of text.
#include <gtest/gtest.h>

#include <array>

#include "game/Utils/ShareCard.h"

namespace {

using game::CharacterHitResult;
using game::GuessResult;
using game::ShareCard;

CharacterHitResult Hit(GuessResult character, GuessResult reading, bool toneRight) {
    CharacterHitResult hit;
    hit.CharHitResult = character;
    hit.PinyinHitResult = reading;
    hit.IsToneCorrect = toneRight;
    return hit;
}

const CharacterHitResult Right = Hit(GuessResult::Correct, GuessResult::Correct, true);

}  // namespace

TEST(ShareCard, TextHasTheHeaderAndOneRowOfMarksPerGuess) {
    struct Case {
        std::string where;
        bool won;
        std::vector<ShareCard::Row> rows;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"主线 第 3 关", true, {{Hit(GuessResult::Wrong, GuessResult::Exist, true), Hit(GuessResult::Exist, GuessResult::Correct, false)}, {Right, Right}}, "谐音猜词 Tandle 主线 第 3 关 2/8\n⬜🟧🟧 🟧🟩⬜\n🟩🟩🟩 🟩🟩🟩"},
        // A lost level shows X; the answer row a reveal adds is not the player's and is not passed.
        {"每日挑战 2026-12-24", false, {{Hit(GuessResult::Wrong, GuessResult::Wrong, false)}}, "谐音猜词 Tandle 每日挑战 2026-12-24 X/8\n⬜⬜⬜"},
        // A right character with another reading of it: the reading and tone keep their own verdicts.
        {"主线 第 1 关", true, {{Hit(GuessResult::Correct, GuessResult::Wrong, false)}}, "谐音猜词 Tandle 主线 第 1 关 1/8\n🟩⬜⬜"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareCard::Text(c.where, c.won, c.rows), c.expected) << c.where;
}

TEST(ShareCard, PictureDrawsEachMarkAsASquareOfItsColour) {
    const auto& colors = game::VerdictPalette::Standard();
    const engine::Picture picture = ShareCard::Draw({{Hit(GuessResult::Wrong, GuessResult::Exist, false), Right}}, colors);
    EXPECT_EQ(picture.Width(), 2 * 32 + 2 * (3 * 40 + 2 * 6) + 26);
    EXPECT_EQ(picture.Height(), 2 * 32 + 40);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = picture.Pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) + static_cast<std::size_t>(x)) * 4;
        return engine::Color{static_cast<float>(p[0]) / 255.f, static_cast<float>(p[1]) / 255.f, static_cast<float>(p[2]) / 255.f, 1};
    };
    auto near = [](engine::Color a, engine::Color b) { return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f; };
    const int y = 32 + 20;
    EXPECT_TRUE(near(at(32 + 20, y), colors.at(GuessResult::Wrong)));       // character
    EXPECT_TRUE(near(at(32 + 46 + 20, y), colors.at(GuessResult::Exist)));  // reading
    EXPECT_TRUE(near(at(32 + 92 + 20, y), colors.at(GuessResult::Wrong)));  // tone, wrong with the tone flag off
    EXPECT_TRUE(near(at(32 + 132 + 26 + 20, y), colors.at(GuessResult::Correct)));
}

// The header line's picture stands above the rows, the card as wide as the wider of the two; the
// squares move down by its height and a gap.
TEST(ShareCard, PictureHasTheHeaderLineAboveTheRows) {
    const auto& colors = game::VerdictPalette::Standard();
    constexpr int HeaderWidth = 600, HeaderHeight = 50;
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(HeaderWidth) * HeaderHeight * 4, 0);
    for (std::size_t i = 3; i < ink.size(); i += 4) ink[i] = 255;  // opaque black
    const engine::Picture header(HeaderWidth, HeaderHeight, std::move(ink));
    const engine::Picture picture = ShareCard::Draw({{Right}}, colors, header);
    EXPECT_EQ(picture.Width(), 2 * 32 + HeaderWidth);
    EXPECT_EQ(picture.Height(), 2 * 32 + HeaderHeight + 24 + 40);
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = picture.Pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(32 + 10, 32 + 10), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(rgb(32 + 20, 32 + HeaderHeight + 24 + 20), (std::array<int, 3>{0x7e, 0xcc, 0x81}));  // the first square, green
}
