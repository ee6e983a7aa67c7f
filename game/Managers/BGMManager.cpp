#include "game/Managers/BGMManager.h"

#include "game/Audio/AudioClipLoader.h"
#include "game/Managers/SettingsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"

namespace game {

void BGMManager::Awake() {
    PersistentMonoSingleton::Awake();
    audioSource_ = GetComponent<engine::AudioSource>();
    if (!audioSource_) audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
    audioSource_->SetVolume(1);
    audioSource_->SetLoop(true);
}

void BGMManager::Start() {
    PersistentMonoSingleton::Start();
    if (auto* settings = SettingsManager::Instance()) {
        Listen(settings->OnBGMEnabledChanged, [this](bool enabled) { HandleBGMEnabledChange(enabled); });
        HandleBGMEnabledChange(settings->IsBGMEnabled());
    }
}

void BGMManager::HandleBGMEnabledChange(bool enabled) { audioSource_->SetMute(!enabled); }

void BGMManager::PlayMainBGM() {
    SetBGMMode(false);
    internalPlayBGM(BGMMainKey);
}

void BGMManager::PlayGameBGM() {
    if (BGMGameKeys.empty()) {
        engine::Log::Warning("[BGMManager] No game BGM keys configured.");
        return;
    }
    if (isGameBGMMode) return;   // the game track that plays goes on
    SetBGMMode(true);
    PlayNextGameBGM();
}

void BGMManager::SetBGMMode(bool isGameMode) {
    if (isGameMode == isGameBGMMode) return;
    isGameBGMMode = isGameMode;
    audioSource_->SetLoop(!isGameMode);
    if (isGameMode) currentGameBGMIndex = -1;
}

void BGMManager::PlayNextGameBGM() {
    const auto count = static_cast<std::int32_t>(BGMGameKeys.size());
    currentGameBGMIndex = (currentGameBGMIndex + 1) % count;
    internalPlayBGM(BGMGameKeys[static_cast<std::size_t>(currentGameBGMIndex)]);
}

void BGMManager::Update() {
    PersistentMonoSingleton::Update();
    if (isGameBGMMode && !isLoadingBGM && SettingsManager::IsInitialized() && audioSource_->Clip() &&
        !audioSource_->IsPlaying())
        PlayNextGameBGM();
}

void BGMManager::internalPlayBGM(const std::string& bgmKey) {
    if (bgmKey.empty()) {
        engine::Log::Warning("[BGMManager] Empty BGM key.");
        return;
    }
    const bool alreadyPlaying = bgmKey == currentBGMKey && audioSource_->Clip() && audioSource_->IsPlaying();
    const bool alreadyLoading = isLoadingBGM && loadingBGMKey == bgmKey;
    if (alreadyPlaying || alreadyLoading) return;
    isLoadingBGM = true;
    loadingBGMKey = bgmKey;
    const std::int32_t version = ++loadRequestVersion;
    loadingBGMHandle = AudioClipLoader::Load(bgmKey);
    if (!loadingBGMHandle.IsValid()) {   // no asset store: it can never load
        OnBGMLoaded(loadingBGMHandle, bgmKey, version);
        return;
    }
    engine::ObjectRef<BGMManager> self(this);
    loadingBGMHandle.OnCompleted([self, bgmKey, version](const engine::AssetHandle& handle) {
        if (auto* manager = self.Get()) manager->OnBGMLoaded(handle, bgmKey, version);
        else engine::AssetHandle(handle).Release();
    });
}

void BGMManager::OnBGMLoaded(const engine::AssetHandle& handle, const std::string& bgmKey, std::int32_t version) {
    engine::AssetHandle loaded = handle;
    if (version != loadRequestVersion) {   // a newer request was made meanwhile
        if (loaded.IsValid()) loaded.Release();
        return;
    }
    loadingBGMKey.clear();
    isLoadingBGM = false;
    if (!loaded.Succeeded()) {
        if (loaded.IsValid()) loaded.Release();
        engine::Log::Error("[BGMManager] Failed to load BGM: " + bgmKey);
        return;
    }
    if (currentBGMHandle.IsValid()) currentBGMHandle.Release();
    currentBGMHandle = loaded;
    currentBGMKey = bgmKey;
    audioSource_->SetClip(loaded.Result<engine::AudioClip>());
    audioSource_->Play();
}

void BGMManager::OnDestroy() {
    // The settings subscription ends with this component.
    if (loadingBGMHandle.IsValid() && !(loadingBGMHandle == currentBGMHandle)) loadingBGMHandle.Release();
    if (currentBGMHandle.IsValid()) currentBGMHandle.Release();
    PersistentMonoSingleton::OnDestroy();
}

}  // namespace game
