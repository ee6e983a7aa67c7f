#pragma once
// BGMManager: the music player, kept across scenes. In menu mode it loops "BGM_Main"; in game mode
// it plays the six game tracks in order, each once, moving on when one has stopped. Clips load from
// the asset store in the background; of overlapping loads only the newest request may start playing.
// A clip that failed to load, or that stopped at damaged data as it played, is not asked for again
// (the asset folder does not change while the game runs): the game tracks skip it, and once none is
// left the music stays silent.
// The music switch of the settings mutes and unmutes the music without pausing it.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "engine/assets/AssetHandle.h"

namespace engine {
class AudioSource;
}

namespace game {

class BGMManager : public PersistentMonoSingleton<BGMManager> {
public:
    static inline const std::string BGMMainKey = "BGM_Main";
    static inline const std::array<std::string, 6> BGMGameKeys = {
        "BGM_Game1", "BGM_Game2", "BGM_Game3", "BGM_Game4", "BGM_Game5", "BGM_Game6"};

    void PlayMainBGM();
    // Game music mode from the first game track, unless game mode is already on.
    void PlayGameBGM();
    void SetBGMMode(bool isGameMode);
    void PlayNextGameBGM();
    // Loads the clip at the key and plays it once loaded, unless it already plays or loads, or cannot play.
    void internalPlayBGM(const std::string& bgmKey);
    void HandleBGMEnabledChange(bool enabled);

    bool IsGameBGMMode() const { return isGameBGMMode_; }
    const std::string& CurrentBGMKey() const { return currentBGMKey_; }
    std::int32_t CurrentGameBGMIndex() const { return currentGameBGMIndex_; }
    engine::AudioSource* AudioSource() const { return audioSource_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnBGMLoaded(const engine::AssetHandle& handle, const std::string& bgmKey, std::int32_t version);
    void MarkUnplayable(const std::string& bgmKey);
    bool AllGameBGMUnplayable() const;

    engine::AudioSource* audioSource_ = nullptr;  // on this manager's own object
    engine::AssetHandle currentBGMHandle_;
    engine::AssetHandle loadingBGMHandle_;
    std::int32_t currentGameBGMIndex_ = -1;
    bool isGameBGMMode_ = false;
    bool isLoadingBGM_ = false;
    std::int32_t loadRequestVersion_ = 0;
    std::string currentBGMKey_;
    std::string loadingBGMKey_;
    std::set<std::string> unplayableKeys_;
};

}  // namespace game
