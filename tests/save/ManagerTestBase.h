#pragma once
// A run of the engine with an empty save folder and a log capture: what the save-slot and progress
// tests start from. Stderr is off so expected warnings stay out of the test output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/DataTypes/GameProgress.h"
#include "game/Managers/SavingManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/UserProgressManager.h"
#include "SaveTestFolder.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

class ManagerTestBase : public ::testing::Test {
protected:
    ManagerTestBase() { engine::Log::SetStderrEnabled(false); }

    SavingManager& Saving() { return *SavingManager::Instance(); }
    UserProgressManager& Progress() { return *UserProgressManager::Instance(); }
    SettingsManager& Settings() { return *SettingsManager::Instance(); }

    // The record stored in a slot's file, read straight from the store.
    std::optional<GameProgress> StoredRecord(int slot) {
        return engine::SaveStore::Load<GameProgress>("GameProgress", SavingManager::GetSaveFileName(slot));
    }
    int StoredLastSlot() { return engine::SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", -1); }
    bool SlotFileExists(int slot) { return std::filesystem::exists(folder.Path() / SavingManager::GetSaveFileName(slot)); }

    // Writes a slot file the way the game does, without going through the managers.
    void StoreSlot(int slot, const std::string& name) {
        GameProgress progress;
        progress.PlayerName = name;
        engine::SaveStore::SaveAll(SavingManager::GetSaveFileName(slot),
                                   {engine::SaveStore::MakeEntry("GameProgress", progress),
                                    engine::SaveStore::MakeEntry("LastPlayedTime", progress.LastPlayedTime),
                                    engine::SaveStore::MakeEntry("PlayerName", progress.PlayerName)});
    }

    // How many log lines report a save.
    std::size_t SaveCount() const {
        const auto texts = capture.Texts();
        return static_cast<std::size_t>(std::count_if(
            texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("游戏已保存到槽位: ", 0) == 0; }));
    }

    // The lines that are not save reports, in order (save lines carry the time, which varies).
    std::vector<std::string> LinesWithoutSaves() const {
        std::vector<std::string> lines;
        for (const auto& t : capture.Texts())
            if (t.rfind("游戏已保存到槽位: ", 0) != 0) lines.push_back(t);
        return lines;
    }

    SaveTestFolder folder;
    engine::FakeClock clock;
    engine::Runtime runtime{clock};
    engine::LogCapture capture;
};

}  // namespace game
