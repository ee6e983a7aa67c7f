/*
 * Loads the three tables through the caller's loader and then links category rows to level rows.
 * Linking waits until every table is read, because the categories come first and look their levels
 * up in the last one.
 */
#include "game/DataTables/Tables.h"

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"

namespace game::cfg {
namespace {

// Reads one table file, naming it in any error.
template <class Table>
Table ReadTable(const Tables::Loader& loader, const std::string& fileName) {
    // The buffer is only borrowed; it is read from its current position and not freed here.
    ByteBuf* buf = loader(fileName);
    if (!buf) throw SerializationException(fileName + ": the table file is missing");
    try {
        return Table(*buf);
    } catch (const SerializationException& e) {
        throw SerializationException(fileName + ": " + e.what());
    }
}

}  // namespace

// Members are initialised in their declaration order in the header, which therefore fixes the load
// order.
Tables::Tables(const Loader& loader)
    : main_(ReadTable<category::TbMainCategory>(loader, MainCategoryFile)),
      test_(ReadTable<category::TbTestCategory>(loader, TestCategoryFile)),
      levels_(ReadTable<cfg::TbImageLevel>(loader, ImageLevelFile)) {
    ResolveRef();
}

void Tables::ResolveRef() {
    main_.ResolveRef(*this);
    test_.ResolveRef(*this);
    levels_.ResolveRef(*this);
}

}  // namespace game::cfg
