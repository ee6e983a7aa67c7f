#pragma once
// TableAssetFolder: a scratch asset folder holding table files and category definitions, written the
// way the cooker writes them, for loading through the asset store.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/DataTables/TableEncoding.h"
#include "game/DataTables/Tables.h"
#include "game/DataTypes/ImageLevelCategoryDefinitions.h"
#include "engine/assets/AssetCatalogue.h"

namespace game {

class TableAssetFolder {
public:
    TableAssetFolder() {
        path_ = std::filesystem::path(TANDLE_BINARY_DIR) / "test-tables" /
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }

    // A file under "ConfigData" with the asset name; the address defaults to the name.
    void AddTable(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string address = {}) {
        if (address.empty()) address = name;
        Write(address + ".bytes", {bytes.begin(), bytes.end()});
        catalogue_.Add({address, name, address + ".bytes"});
        catalogue_.AddToKey(cfg::Tables::AssetKey, address);
    }

    template <class Row>
    void AddTable(const std::string& name, const std::vector<Row>& rows) {
        AddTable(name, cfg::EncodeTable(rows));
    }

    void AddCategories() { AddCategoriesText(ImageLevelCategoryDefinitions{{"Main", 0}, {"DailyTest", 1}}.ToJson()); }

    void AddCategoriesText(const std::string& text) {
        Write(ImageLevelCategoryDefinitions::File, text);
        catalogue_.Add({ImageLevelCategoryDefinitions::Address, "categories", ImageLevelCategoryDefinitions::File});
    }

    // Any other asset: the file's bytes at an address of its own.
    void AddAsset(const std::string& address, const std::string& file, const std::string& bytes) {
        Write(file, bytes);
        catalogue_.Add({address, address, file});
    }

    // Writes the catalogue; returns the folder for an AssetStore.
    std::string Finish() {
        Write(engine::AssetCatalogue::FileName, catalogue_.ToJson());
        return path_.string();
    }

private:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

    std::filesystem::path path_;
    engine::AssetCatalogue catalogue_;
};

}  // namespace game
