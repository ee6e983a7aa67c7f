/*
 * Reads, writes and links a single level reference. Only the id is in the stream; the pointer
 * stays null until ResolveRef runs.
 */
#include "game/DataTables/category/ImageLevelRef.h"

#include <fmt/format.h>

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/Tables.h"

namespace game::cfg::category {

ImageLevelRef ImageLevelRef::DeserializeImageLevelRef(ByteBuf& buf) {
    ImageLevelRef row;
    row.LevelId = buf.ReadInt();
    return row;
}

void ImageLevelRef::Serialize(ByteBuf& buf) const { buf.WriteInt(LevelId); }

// Also null when the level row was skipped for an oversized text, so users must check it.
void ImageLevelRef::ResolveRef(const Tables& tables) { LevelId_Ref = tables.TbImageLevel().GetOrDefault(LevelId); }

std::string ImageLevelRef::ToString() const { return fmt::format("{{ levelId:{},}}", LevelId); }

}  // namespace game::cfg::category
