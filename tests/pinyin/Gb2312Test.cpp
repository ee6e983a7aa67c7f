// GB2312's levels: the first and last hanzi of each level, and what is not one of its hanzi.
#include <gtest/gtest.h>

#include "engine/pinyin/Gb2312.h"

namespace {

TEST(Gb2312, LevelsOfItsHanziAndOfAnythingElse) {
    const struct {
        const char* text;
        int level;
    } cases[] = {
        {"啊", 1}, {"座", 1}, {"中", 1},             // level 1's first and last (B0A1, D7F9), and a common one
        {"亍", 2}, {"齄", 2},                         // level 2's first and last (D8A1, F7FE)
        {"，", 3}, {"A", 3}, {"㐀", 3}, {"嗀", 3},  // a GB2312 symbol, ASCII, hanzi outside GB2312
        {"😀", 3}, {"中国", 3}, {"", 3}, {"\xff", 3},  // outside the BMP, two characters, nothing, bad UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Gb2312::Level(c.text), c.level) << c.text;
}

}  // namespace
