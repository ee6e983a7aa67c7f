#pragma once
// AudioFixture: an engine run with the recording null audio backend and an asset folder holding the
// short test clips (tests/fixtures/audio) at the game's music and effect keys. A fixture that wants
// damaged keys (pointing at a file that is not audio) or missing ones overrides SetUp.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/Managers/BGMManager.h"
#include "game/Managers/SFXManager.h"
#include "game/Managers/SettingsManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/EngineFixture.h"
#include "tables/TableAssetFolder.h"

namespace game {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every key the game plays.
inline std::vector<std::string> AllClipKeys() {
    std::vector<std::string> keys{BGMManager::BGMMainKey};
    keys.insert(keys.end(), BGMManager::BGMGameKeys.begin(), BGMManager::BGMGameKeys.end());
    for (const auto* key : {&SFXManager::ConfirmKey, &SFXManager::CancelKey, &SFXManager::WinKey, &SFXManager::PartCorrectKey})
        keys.push_back(*key);
    return keys;
}

// Adds each key's clip from `clipFolder` (KEY.ogg) to the asset folder.
inline void AddClips(TableAssetFolder& folder, const std::string& clipFolder, const std::set<std::string>& damaged = {},
                     const std::set<std::string>& missing = {}) {
    for (const auto& key : AllClipKeys()) {
        if (missing.contains(key)) continue;
        const std::string file = damaged.contains(key) ? "damaged.ogg" : key + ".ogg";
        folder.AddAsset(key, "Audio/" + key + ".ogg", ReadBytes(clipFolder + "/" + file));
    }
}

// The store of a fixture whose asset folder is already in use, remade with the clips added to it.
inline void RemakeStoreWithClips(TableAssetFolder& folder, std::unique_ptr<engine::AssetStore>& store,
                                 const std::string& clipFolder) {
    AddClips(folder, clipFolder);
    store.reset();  // first: the newest store is the current one, and it leaves no current store behind
    store = std::make_unique<engine::AssetStore>(folder.Finish(), 2);
}

class AudioFixture : public EngineFixture {
protected:
    static inline const std::string ClipFolder = std::string(TANDLE_FIXTURE_DIR) + "/audio";

    // Once per test: the asset folder and its store.
    void UseAssets(const std::set<std::string>& damaged = {}, const std::set<std::string>& missing = {}) {
        AddClips(folder, ClipFolder, damaged, missing);
        store = std::make_unique<engine::AssetStore>(folder.Finish(), 2);
    }

    void SetUp() override { UseAssets(); }

    BGMManager& Music() { return *BGMManager::Instance(); }
    SFXManager& Effects() { return *SFXManager::Instance(); }
    SettingsManager& Settings() { return *SettingsManager::Instance(); }
    int LiveLoads() const { return store->LiveHandleCount(); }

    engine::NullAudioBackend backend;
    TableAssetFolder folder;
    std::unique_ptr<engine::AssetStore> store;
};

}  // namespace game
