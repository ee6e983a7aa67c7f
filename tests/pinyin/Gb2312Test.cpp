// GB2312's levels: the first and last hanzi of each level, and what is not one of its hanzi.
#include <gtest/gtest.h>

#include "engine/pinyin/Gb2312.h"

namespace {

TEST(Gb2312, LevelsOfItsHanziAndOfAnythingElse) {
    const struct {
        const char* text;
        int level;
        const char* what;
    } cases[] = {
        {"啊", 1, "level 1's first (B0A1)"},
        {"座", 1, "level 1's last (D7F9)"},
        {"中", 1, "a common one"},
        {"亍", 2, "level 2's first (D8A1)"},
        {"齄", 2, "level 2's last (F7FE)"},
        {"，", 3, "a symbol of GB2312"},
        {"A", 3, "ASCII"},
        {"㐀", 3, "a hanzi outside GB2312 (extension A)"},
        {"嗀", 3, "a hanzi outside GB2312 (GBK only)"},
        {"😀", 3, "outside the BMP"},
        {"中国", 3, "two characters"},
        {"", 3, "nothing"},
        {"\xff", 3, "bad UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Gb2312::Level(c.text), c.level) << c.what;
}

}  // namespace
