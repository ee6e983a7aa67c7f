/*
 * Turns level events into sound: Start subscribes both handlers to the current level play, and
 * each handler filters its event and passes a key to PlayEffect. Without a level play no handler
 * is subscribed, but the music is still requested.
 */
#include "game/Audio/GamePlayAudioManager.h"

#include "game/Managers/BGMManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/SFXManager.h"
#include "engine/core/Log.h"

namespace game {

namespace {
void PlayEffect(const std::string& key) {
    // With no SFXManager instance the effect is silently dropped.
    if (auto* effects = SFXManager::Instance()) effects->PlaySFX(key);
}
}  // namespace

void GamePlayAudioManager::Start() {
    Component::Start();
    auto* controller = GameManager::Instance();
    GamePlayManager* play = controller ? controller->CurrentGameManager() : nullptr;
    if (play) {
        Listen(play->OnGameStateChanged, [this](GameState state) { OnGameStateChanged(state); });
        Listen(play->OnGuessSubmitted, [this](const GuessOutcome& outcome) { OnGuessSubmitted(outcome); });
    } else {
        engine::Log::Warning("[GamePlayAudioManager] No level play in this scene; only the music plays.");
    }
    // Outside the branch above, so it runs whether or not a level play was found.
    if (auto* music = BGMManager::Instance()) music->PlayGameBGM();
}

void GamePlayAudioManager::OnGameStateChanged(GameState newState) {
    if (newState == GameState::Win) PlayEffect(SFXManager::WinKey);
}

void GamePlayAudioManager::OnGuessSubmitted(const GuessOutcome& outcome) {
    if (outcome.IsPartiallyCorrect) PlayEffect(SFXManager::PartCorrectKey);
}

}  // namespace game
