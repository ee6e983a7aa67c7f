#pragma once
// GamePlayAudioManager: the gameplay scene's audio. On its first frame it starts the game music and
// listens to the scene's level play: a won level plays the win effect, a guess with a character in
// its right place (but not the whole answer) the partly-right effect. It lives and dies with the scene.
#include "game/DataTypes/GameState.h"
#include "engine/core/Component.h"

namespace game {

struct GuessOutcome;

class GamePlayAudioManager final : public engine::Component {
public:
    void OnGameStateChanged(GameState newState);
    void OnGuessSubmitted(const GuessOutcome& outcome);

protected:
    void Start() override;
};

}  // namespace game
