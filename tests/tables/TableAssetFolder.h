#pragma once
// TableAssetFolder: a scratch asset folder holding table files and category definitions, written the
// way the cooker writes them, for loading through the asset store.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/DataTables/TableEncoding.h"
#include "game/DataTables/Tables.h"
#include "game/DataTypes/ImageLevelCategoryDefinitions.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/RegularFile.h"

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

    // A whole level catalogue: the main category and the daily test pool with their levels in the
    // order given, the level table with those and the `uncategorised` levels, the categories file,
    // and both pictures of every level (the fixtures' tiny PNG).
    void AddLevels(const std::vector<cfg::ImageLevel>& main, const std::vector<cfg::ImageLevel>& test,
                   const std::vector<cfg::ImageLevel>& uncategorised = {}) {
        AddTable(cfg::Tables::MainCategoryFile, RefsTo(main));
        AddTable(cfg::Tables::TestCategoryFile, RefsTo(test));
        std::vector<cfg::ImageLevel> levels = main;
        levels.insert(levels.end(), test.begin(), test.end());
        levels.insert(levels.end(), uncategorised.begin(), uncategorised.end());
        AddTable(cfg::Tables::ImageLevelFile, levels);
        AddCategories();
        const std::string picture = FixturePicture();
        for (const auto& level : levels)
            for (const auto& address : {ContentLabels::GetImageLevelRefName(level.Id), ContentLabels::GetImageLevelPuzzleName(level.Id)})
                AddAsset(address, "Pictures/" + address + ".png", picture);
    }

    // The levels first..last, each as `level` makes it.
    static std::vector<cfg::ImageLevel> Levels(std::int32_t first, std::int32_t last, cfg::ImageLevel (*level)(std::int32_t)) {
        std::vector<cfg::ImageLevel> levels;
        for (std::int32_t id = first; id <= last; ++id) levels.push_back(level(id));
        return levels;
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
    static std::vector<cfg::category::ImageLevelRef> RefsTo(const std::vector<cfg::ImageLevel>& levels) {
        std::vector<cfg::category::ImageLevelRef> refs;
        for (const auto& level : levels) refs.push_back({level.Id, nullptr});
        return refs;
    }

    static std::string FixturePicture() {
        constexpr std::uintmax_t MaxPictureBytes = 64 << 10;  // it is a few hundred bytes
        const auto file = std::filesystem::path(TANDLE_FIXTURE_DIR) / "catalogue/picture.png";
        engine::RegularFileRead read = engine::ReadRegularFile(file, MaxPictureBytes);
        EXPECT_TRUE(read.Ok()) << file << " " << read.error;
        return std::move(read.bytes);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

    std::filesystem::path path_;
    engine::AssetCatalogue catalogue_;
};

}  // namespace game
