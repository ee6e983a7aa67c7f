#pragma once
// Gb2312: which level of the GB2312 character set a character is in (a table of its hanzi).
// Level 1 holds the 3755 most common hanzi, level 2 another 3008; candidates are ranked by it.
#include <string_view>

namespace engine {

class Gb2312 {
public:
    // 1 or 2 for the hanzi levels, 3 for anything else (symbols, characters outside GB2312).
    static int Level(std::string_view utf8Character);
};

}  // namespace engine
