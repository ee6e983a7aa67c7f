#pragma once
// cfg::ImageLevel: one row of the level table "tbimagelevel".
#include <cstdint>
#include <string>
#include <vector>

namespace cfg {

struct ImageLevel {
    std::int32_t Id = 0;
    std::string Answer;                 // UTF-8, as the level's author wrote it (may hold spaces)
    std::string RefWord;
    std::string Explanation;
    std::vector<std::string> Pinyin;    // readings, one per answer character; may be shorter or empty
    std::string Type;
    std::string Author;
};

}  // namespace cfg
