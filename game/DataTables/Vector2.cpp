/*
 * Reads and prints a pair of floats; X must be read before Y, as they are told apart only by
 * position.
 */
#include "game/DataTables/Vector2.h"

#include <fmt/format.h>

#include "game/DataTables/ByteBuf.h"

namespace game::cfg {

Vector2 Vector2::DeserializeVector2(ByteBuf& buf) {
    Vector2 v;
    v.X = buf.ReadFloat();
    v.Y = buf.ReadFloat();
    return v;
}

std::string Vector2::ToString() const { return fmt::format("{{ x:{},y:{},}}", X, Y); }

}  // namespace game::cfg
