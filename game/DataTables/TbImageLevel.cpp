/*
 * Builds the level table as a list in file order and a map by id, both sharing the same immutable
 * rows. A row with an oversized text is logged and left out, while a repeated id rejects the whole
 * table.
 */
#include "game/DataTables/TbImageLevel.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"
#include "engine/core/Log.h"

namespace game::cfg {

TbImageLevel::TbImageLevel(ByteBuf& buf) {
    for (std::int32_t i = 0, n = buf.ReadSize(); i < n; ++i) {
        // The row is read completely before it is judged, so skipping it leaves the buffer at the
        // start of the next one.
        auto row = std::make_shared<const ImageLevel>(ImageLevel::DeserializeImageLevel(buf));
        if (const std::string past = row->OversizedField(); !past.empty()) {
            engine::Log::Error("[LubanManager] tbimagelevel row {} (level {}) is skipped: {}", i, row->Id, past);
            continue;
        }
        // A skipped row never reaches the map, so its id remains free for a later row.
        if (!dataMap_.emplace(row->Id, row).second)
            throw SerializationException(fmt::format("row {} repeats the level id {}", i, row->Id));
        dataList_.push_back(std::move(row));
    }
}

const ImageLevel& TbImageLevel::Get(std::int32_t key) const {
    auto it = dataMap_.find(key);
    if (it == dataMap_.end()) throw std::out_of_range(fmt::format("no level row with id {}", key));
    return *it->second;
}

std::shared_ptr<const ImageLevel> TbImageLevel::GetOrDefault(std::int32_t key) const {
    auto it = dataMap_.find(key);
    return it == dataMap_.end() ? nullptr : it->second;
}

}  // namespace game::cfg
