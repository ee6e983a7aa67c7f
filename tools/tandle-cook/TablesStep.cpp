// Cook step "tables": the level table and the two category tables, byte-encoded, under the key
// "ConfigData" with their asset names as addresses.
#include "CookStep.h"
#include "DataTables/TableEncoding.h"
#include "DataTables/Tables.h"

namespace {

std::vector<cfg::category::ImageLevelRef> Refs(const std::optional<CategorySource>& category) {
    std::vector<cfg::category::ImageLevelRef> rows;
    if (category)
        for (auto id : category->levels) rows.push_back({static_cast<std::int32_t>(id), nullptr});
    return rows;
}

bool WriteTable(AssetFolderWriter& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    return out.WriteAsset({name, name, std::string(cfg::Tables::AssetKey) + "/" + name + ".bytes"}, bytes, cfg::Tables::AssetKey);
}

bool CookTables(const ContentSet& content, AssetFolderWriter& out) {
    std::vector<cfg::ImageLevel> levels;
    for (const auto& level : content.levels) levels.push_back(level.ToRow());
    return WriteTable(out, cfg::Tables::MainCategoryFile, cfg::EncodeTable(Refs(content.main))) &&
           WriteTable(out, cfg::Tables::TestCategoryFile, cfg::EncodeTable(Refs(content.test))) &&
           WriteTable(out, cfg::Tables::ImageLevelFile, cfg::EncodeTable(levels));
}

const CookStep step{10, "tables", CookTables};

}  // namespace
