// Cook step "tables": the level table and the two category tables, byte-encoded, under the key
// "ConfigData" with their asset names as addresses.
#include "CookStep.h"
#include "game/DataTables/TableEncoding.h"
#include "game/DataTables/Tables.h"

namespace {

// Keeps the category's order of levels. An absent category gives no rows, and its table is still
// encoded and written.
std::vector<game::cfg::category::ImageLevelRef> Refs(const std::optional<CategorySource>& category) {
    std::vector<game::cfg::category::ImageLevelRef> rows;
    if (category)
        for (auto id : category->levels) rows.push_back({static_cast<std::int32_t>(id), nullptr});
    return rows;
}

// The name serves as both asset name and address, and the path is built from the key, as in
// ConfigData/<name>.bytes.
bool WriteTable(AssetFolderWriter& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    return out.WriteAsset({name, name, std::string(game::cfg::Tables::AssetKey) + "/" + name + ".bytes"}, bytes, game::cfg::Tables::AssetKey);
}

bool CookTables(const ContentSet& content, AssetFolderWriter& out) {
    std::vector<game::cfg::ImageLevel> levels;
    for (const auto& level : content.levels) levels.push_back(level.ToRow());
    // The && chain stops at the first failed write, so later tables are not written and the step
    // returns false. The level table comes last.
    return WriteTable(out, game::cfg::Tables::MainCategoryFile, game::cfg::EncodeTable(Refs(content.main))) &&
           WriteTable(out, game::cfg::Tables::TestCategoryFile, game::cfg::EncodeTable(Refs(content.test))) &&
           WriteTable(out, game::cfg::Tables::ImageLevelFile, game::cfg::EncodeTable(levels));
}

const CookStep step{10, "tables", CookTables};

}  // namespace
