#pragma once
// SFXManager: plays sound effects as one-shots over each other, kept across scenes. Each effect's
// clip is loaded on its first play and cached for the whole run; a load that fails is not cached,
// so the next play tries again. Nothing plays, and nothing loads, while effects are switched off.
#include <map>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "engine/assets/AssetHandle.h"

namespace engine {
class AudioSource;
}

namespace game {

class SFXManager : public PersistentMonoSingleton<SFXManager> {
public:
    static inline const std::string ConfirmKey = "SFX_ClickConfirm";
    static inline const std::string CancelKey = "SFX_ClickCancel";
    static inline const std::string WinKey = "SFX_Congrats";
    static inline const std::string PartCorrectKey = "SFX_PartCorrect";

    void PlaySFX(const std::string& key);

    engine::AudioSource* AudioSource() const { return audioSource_; }
    bool IsCached(const std::string& key) const { return sfxCache_.contains(key); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSFXLoaded(const engine::AssetHandle& handle, const std::string& key);
    void PlayCached(const engine::AssetHandle& handle);
    static bool IsSFXEnabled();

    engine::AudioSource* audioSource_ = nullptr;  // on this manager's own object
    std::map<std::string, engine::AssetHandle> sfxCache_;
};

}  // namespace game
