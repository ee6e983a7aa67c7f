#pragma once
// cfg::category::ImageLevelRef: one row of a category table, a level id and, after reference
// resolution, the level row with that id (nullptr when the level table has none).
#include <cstdint>
#include <memory>
#include <string>

#include "game/DataTables/ImageLevel.h"
#include "game/DataTables/TypeId.h"

namespace game::cfg {
class ByteBuf;
class Tables;
}  // namespace game::cfg

namespace game::cfg::category {

struct ImageLevelRef {
    static constexpr std::int32_t ID = TypeIdOf(u"category.ImageLevelRef");  // 2031606746

    std::int32_t LevelId = 0;
    std::shared_ptr<const ImageLevel> LevelId_Ref;  // not in the stream

    static ImageLevelRef DeserializeImageLevelRef(ByteBuf& buf);
    void Serialize(ByteBuf& buf) const;
    std::int32_t GetTypeId() const { return ID; }
    void ResolveRef(const Tables& tables);
    std::string ToString() const;  // "{ levelId:7,}"
};

}  // namespace game::cfg::category
