/*
 * Plays one music track at a time through a single AudioSource. The main track loops; game tracks
 * run in list order, with Update() starting the next when one has stopped. Loading is
 * asynchronous, and a request number lets only the newest load take effect. Keys that fail to load
 * or stop at damaged data are remembered in unplayableKeys_ and passed over from then on.
 */
#include "game/Managers/BGMManager.h"

#include <algorithm>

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
        // Applied once by hand, since the subscription only reacts to later changes.
        HandleBGMEnabledChange(settings->IsBGMEnabled());
    }
}

// Mutes instead of stopping, so the clip and its key stay in place for when music is switched on
// again.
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
    if (isGameBGMMode_) return;  // the game track that plays goes on
    SetBGMMode(true);
    PlayNextGameBGM();
}

void BGMManager::SetBGMMode(bool isGameMode) {
    if (isGameMode == isGameBGMMode_) return;
    isGameBGMMode_ = isGameMode;
    // Without looping a game track comes to an end, which is what Update() waits for.
    audioSource_->SetLoop(!isGameMode);
    // PlayNextGameBGM() steps before it plays, so -1 makes the first track (-1 + 1) % count = 0.
    if (isGameMode) currentGameBGMIndex_ = -1;
}

void BGMManager::PlayNextGameBGM() {
    // Guards the loop below, which would never end with every key unplayable. An empty list counts
    // as unplayable too, so count is not 0 in the modulo. With three tracks, index 2 wraps to (2 +
    // 1) % 3 = 0.
    if (AllGameBGMUnplayable()) return;
    const auto count = static_cast<std::int32_t>(BGMGameKeys.size());
    do currentGameBGMIndex_ = (currentGameBGMIndex_ + 1) % count;
    while (unplayableKeys_.contains(BGMGameKeys[static_cast<std::size_t>(currentGameBGMIndex_)]));
    internalPlayBGM(BGMGameKeys[static_cast<std::size_t>(currentGameBGMIndex_)]);
}

bool BGMManager::AllGameBGMUnplayable() const {
    return std::all_of(BGMGameKeys.begin(), BGMGameKeys.end(), [this](const std::string& key) { return unplayableKeys_.contains(key); });
}

void BGMManager::MarkUnplayable(const std::string& bgmKey) {
    unplayableKeys_.insert(bgmKey);
    if (AllGameBGMUnplayable() && bgmKey != BGMMainKey)
        engine::Log::Warning("[BGMManager] No game BGM can be played; levels play without music.");
}

void BGMManager::Update() {
    PersistentMonoSingleton::Update();
    // While a load runs the silence is expected, and without a clip nothing has played yet.
    if (isLoadingBGM_ || !audioSource_->Clip() || audioSource_->IsPlaying()) return;
    if (audioSource_->StoppedAtDamage() && !unplayableKeys_.contains(currentBGMKey_)) {
        engine::Log::Error("[BGMManager] BGM stopped at damaged data and is skipped from now on: " + currentBGMKey_);
        MarkUnplayable(currentBGMKey_);
    }
    if (isGameBGMMode_ && SettingsManager::IsInitialized()) PlayNextGameBGM();
}

void BGMManager::internalPlayBGM(const std::string& bgmKey) {
    if (bgmKey.empty()) {
        engine::Log::Warning("[BGMManager] Empty BGM key.");
        return;
    }
    const bool alreadyPlaying = bgmKey == currentBGMKey_ && audioSource_->Clip() && audioSource_->IsPlaying();
    const bool alreadyLoading = isLoadingBGM_ && loadingBGMKey_ == bgmKey;
    if (alreadyPlaying || alreadyLoading || unplayableKeys_.contains(bgmKey)) return;
    isLoadingBGM_ = true;
    loadingBGMKey_ = bgmKey;
    // Outdates any load still running; OnBGMLoaded() releases that one when it arrives.
    const std::int32_t version = ++loadRequestVersion_;
    loadingBGMHandle_ = AudioClipLoader::Load(bgmKey);
    if (!loadingBGMHandle_.IsValid()) {  // no asset store: it can never load
        OnBGMLoaded(loadingBGMHandle_, bgmKey, version);
        return;
    }
    // The load may outlast this component, so the callback holds a reference that turns empty and
    // then releases the handle itself.
    engine::ObjectRef<BGMManager> self(this);
    loadingBGMHandle_.OnCompleted([self, bgmKey, version](const engine::AssetHandle& handle) {
        if (auto* manager = self.Get()) manager->OnBGMLoaded(handle, bgmKey, version);
        else engine::AssetHandle(handle).Release();
    });
}

void BGMManager::OnBGMLoaded(const engine::AssetHandle& handle, const std::string& bgmKey, std::int32_t version) {
    engine::AssetHandle loaded = handle;
    // If load 4 arrives when 5 is the newest, it is released and the loading state, which belongs
    // to 5, stays untouched.
    if (version != loadRequestVersion_) {  // a newer request was made meanwhile
        if (loaded.IsValid()) loaded.Release();
        return;
    }
    loadingBGMKey_.clear();
    isLoadingBGM_ = false;
    if (!loaded.Succeeded()) {
        if (loaded.IsValid()) loaded.Release();
        engine::Log::Error("[BGMManager] Failed to load BGM: " + bgmKey);
        MarkUnplayable(bgmKey);
        return;
    }
    // Reached only after a successful load, so the previous track plays on while the new one loads
    // and also when that load fails.
    if (currentBGMHandle_.IsValid()) currentBGMHandle_.Release();
    currentBGMHandle_ = loaded;
    currentBGMKey_ = bgmKey;
    audioSource_->SetClip(loaded.Result<engine::AudioClip>());
    audioSource_->Play();
}

// After a successful load both members hold the same handle; the comparison keeps it from being
// released twice.
void BGMManager::OnDestroy() {
    // The settings subscription ends with this component.
    if (loadingBGMHandle_.IsValid() && !(loadingBGMHandle_ == currentBGMHandle_)) loadingBGMHandle_.Release();
    if (currentBGMHandle_.IsValid()) currentBGMHandle_.Release();
    PersistentMonoSingleton::OnDestroy();
}

}  // namespace game
