#pragma once
// cfg::TbImageLevel: the level table, its rows in file order and by id.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/DataTables/ImageLevel.h"

namespace game::cfg {

class ByteBuf;
class Tables;

class TbImageLevel {
public:
    // Reads a row count and that many rows; a repeated id is a damaged file (SerializationException).
    explicit TbImageLevel(ByteBuf& buf);

    const std::vector<std::shared_ptr<const ImageLevel>>& DataList() const { return dataList_; }
    const std::unordered_map<std::int32_t, std::shared_ptr<const ImageLevel>>& DataMap() const { return dataMap_; }

    const ImageLevel& Get(std::int32_t key) const;  // throws std::out_of_range for an unknown id
    const ImageLevel& operator[](std::int32_t key) const { return Get(key); }
    std::shared_ptr<const ImageLevel> GetOrDefault(std::int32_t key) const;  // nullptr for an unknown id

    void ResolveRef(const Tables&) {}

private:
    std::vector<std::shared_ptr<const ImageLevel>> dataList_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ImageLevel>> dataMap_;
};

}  // namespace game::cfg
