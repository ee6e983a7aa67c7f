#pragma once
// ViewerFixture: the level viewer scene on the null host over a scratch asset folder with real tables
// and pictures (an 8x6 PNG, the cooked pictures' 4:3). The main category holds levels 100 (two answer
// characters), 101 (eight, the longest an answer may be) and 102 (three); the daily test pool holds 24 levels 300..323, so today's
// slice (one day after the rotation began) is 20 levels starting at pool position 20: 320..323, then
// 300..315. Level 102's reference picture is not in the asset folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Config/GlobalConfig.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Scenes/LevelViewerScene.h"
#include "game/Scenes/SceneLayout.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/StartScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "tables/TableAssetFolder.h"

namespace game {

class ViewerFixture : public EngineFixture {
protected:
    static constexpr std::int32_t MissingRefPictureLevel = 102;
    static constexpr std::int32_t FirstDailyLevel = 320;

    ViewerFixture() {
        const std::vector<cfg::ImageLevel> mainLevels = {
            {100, "好久", "好酒", "", {"hao3", "jiu3"}, "俗语", ""},
            {101, "八仙过海各显神通", "八仙过河", "", {"ba1", "xian1", "guo4", "hai3", "ge4", "xian3", "shen2", "tong1"}, "歇后语", "Tandle"},
            {102, "不见了", "布件了", "", {"bu4", "jian4", "le5"}, "", ""},
        };
        std::vector<cfg::ImageLevel> levels = mainLevels;
        std::vector<cfg::category::ImageLevelRef> main, test;
        for (const auto& level : mainLevels) main.push_back({level.Id, nullptr});
        for (std::int32_t id = 300; id <= 323; ++id) {
            levels.push_back({id, "好久", "好酒", "", {"hao3", "jiu3"}, "每日", ""});
            test.push_back({id, nullptr});
        }
        folder.AddTable(cfg::Tables::MainCategoryFile, main);
        folder.AddTable(cfg::Tables::TestCategoryFile, test);
        folder.AddTable(cfg::Tables::ImageLevelFile, levels);
        folder.AddCategories();
        AddPictures(levels);
        store = std::make_unique<engine::AssetStore>(folder.Finish(), 2);
        LubanManager::Instance()->SetDateSource([] {
            return std::chrono::year_month_day(std::chrono::sys_days(GlobalConfig::TestStartFrom) + std::chrono::days(1));
        });
        LubanManager::Instance()->LoadAllTablesSync();
        engine::SceneManager::RegisterScene(LevelViewerScene::Name, LevelViewerScene::Build);
        engine::SceneManager::RegisterScene(engine::StartScene::Name, engine::StartScene::Build);
        ui.SetScreenSize(SceneLayout::ReferenceResolution);
        ui.SetReferenceResolution(SceneLayout::ReferenceResolution);
        log.Clear();
    }

    // Loads the viewer scene and runs the frames that build it and start its viewer.
    void OpenViewer() {
        engine::SceneManager::LoadScene(LevelViewerScene::Name);
        Frames(2);
    }

    static std::string Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("Canvas/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::Text>()->GetText() : std::string("(missing)");
    }

    static engine::Button* ButtonAt(const std::string& name) {
        return engine::GameObject::Find("Canvas/Buttons/" + name)->GetComponent<engine::Button>();
    }

    // Presses and releases the pointer on the button, as a player does, then runs a frame.
    void Click(const std::string& name) {
        ui.Layout();
        const engine::Vector2 at = engine::RectTransform::Of(ButtonAt(name)->gameObject())->WorldRect().Center();
        ui.PointerDown(at);
        ui.PointerUp(at);
        Frames(1);
    }

    static int AnswerBoxCount() {
        engine::GameObject* row = engine::GameObject::Find("Canvas/Answer");
        int shown = 0;
        for (std::size_t i = 0; i < row->ChildCount(); ++i) shown += row->Child(i)->ActiveSelf() ? 1 : 0;
        return shown;
    }

    ImageLevelManager& catalogue = *ImageLevelManager::Instance();
    engine::UiSystem& ui = engine::UiSystem::Current();
    TableAssetFolder folder;
    std::unique_ptr<engine::AssetStore> store;

private:
    void AddPictures(const std::vector<cfg::ImageLevel>& levels) {
        std::ifstream in(std::string(TANDLE_FIXTURE_DIR) + "/catalogue/picture.png", std::ios::binary);
        std::ostringstream picture;
        picture << in.rdbuf();
        for (const auto& level : levels)
            for (const auto& address :
                 {ContentLabels::GetImageLevelRefName(level.Id), ContentLabels::GetImageLevelPuzzleName(level.Id)})
                if (address != ContentLabels::GetImageLevelRefName(MissingRefPictureLevel))
                    folder.AddAsset(address, "Pictures/" + address + ".png", picture.str());
    }
};

}  // namespace game
