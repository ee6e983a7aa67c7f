// tandle-cli tables dump <asset folder> [--json]: decodes the three configuration tables of a cooked
// asset folder and prints their rows in file order, fields by name. Exit 1 when a table is missing or
// damaged (the message names the table and the offset).
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "TerminalText.h"
#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"
#include "game/DataTables/TbImageLevel.h"
#include "game/DataTables/Tables.h"
#include "game/DataTables/category/ImageLevelRefTable.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ByteAsset.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// The table reads its rows from the buffer in its constructor. Each row then becomes an object
// whose fields keep the order written here, because Json is the ordered type.
Json LevelRows(game::cfg::ByteBuf& buf) {
    const game::cfg::TbImageLevel table(buf);
    Json rows = Json::array();
    for (const auto& row : table.DataList())
        rows.push_back({{"Id", row->Id}, {"Answer", row->Answer}, {"RefWord", row->RefWord}, {"Explanation", row->Explanation}, {"Pinyin", row->Pinyin}, {"Type", row->Type}, {"Author", row->Author}});
    return rows;
}

// Serves both category tables.
Json CategoryRows(game::cfg::ByteBuf& buf) {
    const game::cfg::category::ImageLevelRefTable table(buf);
    Json rows = Json::array();
    for (const auto& row : table.DataList()) rows.push_back({{"LevelId", row.LevelId}});
    return rows;
}

// Strings come back raw, since dump() would quote and escape them and throws on malformed UTF-8.
// Arrays are joined by calling this on each element, so ["hao3","jiu3"] gives [hao3, jiu3].
// Numbers keep their JSON form.
std::string FieldText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) return value.dump();
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + FieldText(value[i]);
    return text + "]";
}

// Control characters are escaped after a field has been joined into one text, so those inside
// array elements are covered too. Table and field names are constants of the program and are
// printed as they are.
void PrintText(const Json& tables) {
    for (const auto& [name, rows] : tables.items()) {
        std::printf("%s: %zu rows\n", name.c_str(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::printf("  [%zu]\n", i);
            for (const auto& [field, value] : rows[i].items())
                std::printf("    %s: %s\n", field.c_str(), ForTerminal(FieldText(value)).c_str());
        }
    }
}

// The table files under "ConfigData", the first asset of each name.
bool LoadTableFiles(const std::string& folder, std::map<std::string, game::cfg::ByteBuf>& files) {
    engine::AssetStore store(folder);
    auto handle = store.LoadAssetsAsync<engine::ByteAsset>(game::cfg::Tables::AssetKey);
    handle.WaitForCompletion();
    for (const auto& asset : handle.Results<engine::ByteAsset>()) files.try_emplace(asset.name, asset.asset->Bytes());
    // Read before Release, which runs whether the load succeeded or not.
    const bool ok = handle.Succeeded();
    handle.Release();
    return ok;
}

int RunTables(const std::vector<std::string>& args) {
    // After this check a third argument can only be --json, so the choice of output below tests
    // just the count. Misuse exits with 2, a table that cannot be loaded or decoded with 1.
    if (args.size() < 2 || args.size() > 3 || args[0] != "dump" || (args.size() == 3 && args[2] != "--json")) {
        std::fprintf(stderr, "usage: tandle-cli tables dump <asset folder> [--json]\n");
        return 2;
    }
    std::map<std::string, game::cfg::ByteBuf> files;
    if (!LoadTableFiles(args[1], files)) {
        std::fprintf(stderr, "tandle-cli: cannot load the tables under '%s' from %s\n", game::cfg::Tables::AssetKey, args[1].c_str());
        return 1;
    }
    // The order here is the order of the output.
    const std::pair<const char*, Json (*)(game::cfg::ByteBuf&)> tables[] = {
        {game::cfg::Tables::MainCategoryFile, CategoryRows},
        {game::cfg::Tables::TestCategoryFile, CategoryRows},
        {game::cfg::Tables::ImageLevelFile, LevelRows},
    };
    // Filled completely before anything is printed: if the third table fails, the first two are
    // not shown either and standard output stays empty.
    Json dump = Json::object();
    for (const auto& [name, decode] : tables) {
        auto it = files.find(name);
        try {
            // Thrown so that a missing file takes the same path as a damaged one: a message with
            // the table's name, then exit 1.
            if (it == files.end()) throw game::cfg::SerializationException("the table file is missing");
            dump[name] = decode(it->second);
        } catch (const game::cfg::SerializationException& e) {
            std::fprintf(stderr, "tandle-cli: %s: %s\n", name, e.what());
            return 1;
        }
    }
    // Table texts are bytes from the file: malformed UTF-8 is shown as U+FFFD, as the game reads it.
    if (args.size() == 3) std::printf("%s\n", dump.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    else PrintText(dump);
    return 0;
}

const CliCommand command{"tables", "tables dump <asset folder> [--json]", RunTables};

}  // namespace
