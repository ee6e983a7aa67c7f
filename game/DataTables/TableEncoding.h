#pragma once
// EncodeTable: the bytes of a table file, a row count and the rows back to back. The cooker writes
// the shipped tables with it; tests and the fuzz corpus build files the same way.
#include <cstdint>
#include <vector>

#include "game/DataTables/ByteBuf.h"

namespace game::cfg {

template <class Row>
std::vector<std::uint8_t> EncodeTable(const std::vector<Row>& rows) {
    ByteBuf buf;
    buf.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const auto& row : rows) row.Serialize(buf);
    return buf.Bytes();
}

}  // namespace game::cfg
