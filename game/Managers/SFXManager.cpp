/*
 * Plays short sounds by key, loading each on first use and keeping its handle in sfxCache_ until
 * the manager is destroyed. PlaySFX plays a cached clip at once; otherwise OnSFXLoaded caches and
 * plays it when the load completes.
 */
#include "game/Managers/SFXManager.h"

#include "game/Audio/AudioClipLoader.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/SettingsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"

namespace game {

void SFXManager::Awake() {
    PersistentMonoSingleton::Awake();
    audioSource_ = GetComponent<engine::AudioSource>();
    if (!audioSource_) audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
    // A panel dismissed by a click on the background plays the cancel click.
    PanelManager::SetCancelSound([] {
        // Looks the manager up at each click, since the callback is class-wide and can outlive
        // this object.
        if (auto* effects = SFXManager::Instance()) effects->PlaySFX(CancelKey);
    });
}

bool SFXManager::IsSFXEnabled() {
    auto* settings = SettingsManager::Instance();
    // Without a settings manager sounds count as enabled.
    return !settings || settings->IsSFXEnabled();
}

void SFXManager::PlaySFX(const std::string& key) {
    if (!IsSFXEnabled()) return;
    if (const auto cached = sfxCache_.find(key); cached != sfxCache_.end()) {
        PlayCached(cached->second);
        return;
    }
    const engine::AssetHandle handle = AudioClipLoader::Load(key);
    if (!handle.IsValid()) {  // no asset store: it can never load
        OnSFXLoaded(handle, key);
        return;
    }
    // The load may finish after this manager is destroyed; the weak reference then yields null and
    // the handle is released instead of cached.
    engine::ObjectRef<SFXManager> self(this);
    handle.OnCompleted([self, key](const engine::AssetHandle& loaded) {
        if (auto* manager = self.Get()) manager->OnSFXLoaded(loaded, key);
        else engine::AssetHandle(loaded).Release();
    });
}

void SFXManager::OnSFXLoaded(const engine::AssetHandle& handle, const std::string& key) {
    engine::AssetHandle loaded = handle;
    // A failed key is not cached, so the next PlaySFX tries the load again.
    if (!loaded.Succeeded()) {
        if (loaded.IsValid()) loaded.Release();
        engine::Log::Error("[SFXManager] Failed to load SFX: " + key);
        return;
    }
    const bool added = sfxCache_.try_emplace(key, loaded).second;
    // Asked again because the setting may have changed during the load; the clip stays cached
    // either way.
    if (IsSFXEnabled()) PlayCached(loaded);
    // Two quick calls for an uncached key start two loads. Both play, and the second handle is
    // released after playing because the map kept the first.
    if (!added) loaded.Release();  // two loads overlapped: the first to complete is the cached one
}

void SFXManager::PlayCached(const engine::AssetHandle& handle) {
    if (handle.IsValid() && handle.Succeeded()) audioSource_->PlayOneShot(handle.Result<engine::AudioClip>());
}

void SFXManager::OnDestroy() {
    // The cache owns its handles, so each is given back here before the map is emptied.
    for (auto& [key, handle] : sfxCache_)
        if (handle.IsValid()) handle.Release();
    sfxCache_.clear();
    PersistentMonoSingleton::OnDestroy();
}

}  // namespace game
