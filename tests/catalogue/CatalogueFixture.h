#pragma once
// CatalogueFixture: the level catalogue over a scratch asset folder with real tables and pictures.
// The main category holds the 13 levels 100..112; the test pool 200..205; level 300 is in no category
// and its puzzle picture file is missing. Every picture is a tiny PNG.
#include <filesystem>
#include <memory>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "engine/assets/AssetStore.h"
#include "support/EngineFixture.h"
#include "tables/TableAssetFolder.h"

namespace game {

class CatalogueFixture : public EngineFixture {
protected:
    static constexpr std::int32_t MissingPuzzleLevel = 300;

    CatalogueFixture() {
        folder.AddLevels(TableAssetFolder::Levels(100, 112, Level), TableAssetFolder::Levels(200, 205, Level),
                         {Level(MissingPuzzleLevel)});
        assetFolder = folder.Finish();
        std::filesystem::remove(assetFolder + "/Pictures/" + ContentLabels::GetImageLevelPuzzleName(MissingPuzzleLevel) + ".png");
        store = std::make_unique<engine::AssetStore>(assetFolder, 4);
        LubanManager::Instance()->LoadAllTablesSync();
        log.Clear();
    }

    static cfg::ImageLevel Level(std::int32_t id) { return {id, "好久", "好酒", "", {"hao3", "jiu3"}, "成语", ""}; }

    // The level ids whose pictures the catalogue holds, ascending.
    std::vector<std::int32_t> Cached() const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, handles] : resources.LevelImageHandles()) ids.push_back(id);
        return ids;
    }
    int LiveHandles() const { return store->LiveHandleCount(); }

    void SelectMain() { resources.SetCategory(LubanManager::Instance()->MainCategory()); }

    TableAssetFolder folder;
    std::string assetFolder;
    std::unique_ptr<engine::AssetStore> store;
    ImageLevelManager& catalogue = *ImageLevelManager::Instance();
    ImageLevelResourceManager& resources = catalogue.ResourceManager();
};

}  // namespace game
