#pragma once
// AudioClipLoader: starts the background load of the audio clip at a key from the current asset
// store. Without a store the handle is invalid and never completes; callers treat it as a failure.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClipAsset.h"

namespace game {

struct AudioClipLoader {
    static engine::AssetHandle Load(const std::string& key) {
        auto* store = engine::AssetStore::TryCurrent();
        return store ? store->LoadAssetAsync<engine::AudioClip>(key) : engine::AssetHandle();
    }
};

}  // namespace game
