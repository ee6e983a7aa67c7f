#pragma once
// PlayFixture: the real managers over a scratch asset folder and an empty data folder (saves,
// analytics outbox). The main category holds the 25 levels 0..24 (level 0 is 好久不见, the others
// 好久); the daily test pool holds 100..102. Start() opens a category the way the menu does and
// lets the gameplay scene load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/DataTypes/ImageLevelCategory.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/PosthogManager.h"
#include "game/Scenes/GameScenes.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "save/SaveTestFolder.h"
#include "support/EngineFixture.h"
#include "tables/TableAssetFolder.h"

namespace game {

class PlayFixture : public EngineFixture {
protected:
    static constexpr std::int32_t MainLevelCount = 25;

    PlayFixture() {
        engine::UserDirectories::SetOverride(data.Path().string());
        folder.AddLevels(TableAssetFolder::Levels(0, MainLevelCount - 1, Level), TableAssetFolder::Levels(100, 102, Level));
        store = std::make_unique<engine::AssetStore>(folder.Finish(), 2);
        GameScenes::Register();
        engine::SceneManager::LoadScene(GameManager::MenuSceneName);
        controller = GameManager::Instance();
        Frames(1);  // start-up, then the menu is built
    }
    ~PlayFixture() override { engine::UserDirectories::SetOverride(""); }

    static cfg::ImageLevel Level(std::int32_t id) {
        if (id == 0) return {id, "好久不见", "好酒", "", {"hao3", "jiu3", "bu4", "jian4"}, "俗语", ""};
        return {id, "好久", "好酒", "", {"hao3", "jiu3"}, "成语", ""};
    }

    // Starts the main (or the daily) category and lets the gameplay scene come up.
    GamePlayManager& Start(bool daily = false) {
        auto* tables = LubanManager::Instance();
        controller->StartGame(daily ? tables->TestCategory() : tables->MainCategory());
        Frames(2);
        log.Clear();
        GamePlayManager* play = controller->CurrentGameManager();
        EXPECT_NE(play, nullptr);
        return *play;
    }

    // The i-th of eight different wrong guesses of level 0's answer (a guess made twice is refused).
    static std::u16string Wrong(int i) { return std::u16string(u"一二三") + u"四五六七八九十百"[i % 8]; }

    bool Guess(GamePlayManager& play, const std::u16string& guess) {
        return play.SubmitGuess(guess).has_value();
    }

    std::vector<engine::OutboxEvent> Outbox() const {
        PosthogManager::Instance()->WaitUntilStored();
        return engine::AnalyticsOutbox(data.Path() / "analytics" / engine::OutboxAnalyticsClient::OutboxFileName).ReadAll();
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Outbox()) names.push_back(event.event);
        return names;
    }

    SaveTestFolder data;
    TableAssetFolder folder;
    std::unique_ptr<engine::AssetStore> store;
    GameManager* controller = nullptr;
};

// The value of one property of an outbox event (an empty string when absent).
inline engine::AnalyticsValue Property(const engine::OutboxEvent& event, const std::string& name) {
    for (const auto& [key, value] : event.properties)
        if (key == name) return value;
    return std::string();
}

}  // namespace game
