#pragma once
// cfg::Vector2: a value type of the table schema (X then Y, 32-bit floats); no table uses it yet.
#include <cstdint>
#include <string>

#include "game/DataTables/TypeId.h"

namespace game::cfg {

class ByteBuf;
class Tables;

struct Vector2 {
    static constexpr std::int32_t ID = TypeIdOf(u"Vector2");

    float X = 0;
    float Y = 0;

    static Vector2 DeserializeVector2(ByteBuf& buf);
    std::int32_t GetTypeId() const { return ID; }
    void ResolveRef(const Tables&) {}
    std::string ToString() const;  // "{ x:1.5,y:-2,}"
};

}  // namespace game::cfg
