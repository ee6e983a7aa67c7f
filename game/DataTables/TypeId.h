#pragma once
// TypeIdOf: the fixed type id of a table record, the 32-bit string hash of its schema name
// (h = h * 31 + c over the UTF-16 code units, wrapping, read as signed).
#include <cstdint>
#include <string_view>

namespace game::cfg {

constexpr std::int32_t TypeIdOf(std::u16string_view schemaName) {
    std::uint32_t hash = 0;
    for (char16_t c : schemaName) hash = hash * 31u + c;
    return static_cast<std::int32_t>(hash);
}

}  // namespace game::cfg
