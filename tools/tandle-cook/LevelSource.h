#pragma once
// LevelSource: one level file of content/levels/ as read, before checking. The two picture
// compositions stay raw JSON here; the pictures step renders them.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/DataTables/ImageLevel.h"
#include "SourceFile.h"

struct LevelSource {
    SourceFile source;
    std::int64_t id = -1;  // wide, so an out-of-range id can be reported
    std::string answer;
    std::vector<std::string> readings;
    std::string refWord;
    std::string explanation;
    std::string type;
    std::string author;
    nlohmann::json refPicture;
    nlohmann::json puzzlePicture;

    // Reads the fields of a parsed level file; reports missing or mistyped fields.
    static std::optional<LevelSource> FromFile(SourceFile file, CookDiagnostics& diagnostics);
    game::cfg::ImageLevel ToRow() const;
};
