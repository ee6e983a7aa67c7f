/*
 * Reads a counted list of level references and links each to its level; a count of 0 or less gives
 * an empty table.
 */
#include "game/DataTables/category/ImageLevelRefTable.h"

#include "game/DataTables/ByteBuf.h"

namespace game::cfg::category {

ImageLevelRefTable::ImageLevelRefTable(ByteBuf& buf) {
    for (std::int32_t i = 0, n = buf.ReadSize(); i < n; ++i) dataList_.push_back(ImageLevelRef::DeserializeImageLevelRef(buf));
}

void ImageLevelRefTable::ResolveRef(const Tables& tables) {
    for (auto& row : dataList_) row.ResolveRef(tables);
}

}  // namespace game::cfg::category
