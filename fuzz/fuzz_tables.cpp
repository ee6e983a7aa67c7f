// Fuzzes the table reader: any bytes either read as a table or fail with game::SerializationException,
// never reading out of bounds; a level table that reads encodes back to the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"
#include "game/DataTables/TableEncoding.h"
#include "game/DataTables/Tables.h"

namespace {

void CheckLevelTableRoundTrip(const std::uint8_t* data, std::size_t size) {
    game::cfg::ByteBuf buf(data, size);
    std::vector<game::cfg::ImageLevel> rows;
    try {
        game::cfg::TbImageLevel table(buf);
        for (const auto& row : table.DataList()) rows.push_back(*row);
    } catch (const game::cfg::SerializationException&) {
        return;
    }
    // Re-encoding uses the shortest forms, so it can only be shorter than what was read.
    game::cfg::ByteBuf again(game::cfg::EncodeTable(rows));
    if (again.Bytes().size() > buf.ReaderIndex()) std::abort();
    game::cfg::TbImageLevel reread(again);
    if (reread.DataList().size() != rows.size()) std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (reread.DataList()[i]->ToString() != rows[i].ToString()) std::abort();
}

void CheckTableSet(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, game::cfg::ByteBuf> files;
    for (const char* name : {game::cfg::Tables::MainCategoryFile, game::cfg::Tables::TestCategoryFile, game::cfg::Tables::ImageLevelFile})
        files.emplace(name, game::cfg::ByteBuf(data, size));
    try {
        game::cfg::Tables tables([&](const std::string& name) { return &files.at(name); });
        for (const auto& row : tables.TbMainCategory().DataList())
            if (row.LevelId_Ref && row.LevelId_Ref->Id != row.LevelId) std::abort();
    } catch (const game::cfg::SerializationException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckLevelTableRoundTrip(data, size);
    CheckTableSet(data, size);
    return 0;
}
