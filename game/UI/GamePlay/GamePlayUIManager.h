#pragma once
// GamePlayUIManager: ties the gameplay screen to the level play: it resets the screen's parts when a
// level starts and shows exactly one of the three bottom bars for the level play's state (playing,
// reveal after a failure, ending after a win or a reveal), restarting the win effects on a win. When
// the level play runs out of levels it opens the end-of-content notice. On a desktop keyboard, with no
// text field and no panel taking the keys, a letter opens the guess input and types into it, and
// Enter on the ending or reveal bar goes on as its next button does (while that button is offered).
#include <string>
#include <vector>

#include "game/DataTypes/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Key.h"

namespace engine {
class Button;
class CanvasGroup;
class ParticleSystem;
}  // namespace engine

namespace game {

class EndingBottomUIManager;
class GuessHistoryUIManager;
class LevelInfoUIManager;
class LevelPanelUIManger;
class PlayingBottomUIManager;
class RevealBottomUIManager;

class GamePlayUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        LevelInfoUIManager* levelInfo = nullptr;
        LevelPanelUIManger* levelPanel = nullptr;
        GuessHistoryUIManager* guessHistoryUIManager = nullptr;
        PlayingBottomUIManager* playingBottomUIManager = nullptr;
        RevealBottomUIManager* revealBottomUIManager = nullptr;
        EndingBottomUIManager* endingBottomUIManager = nullptr;
        engine::CanvasGroup* playingCanvasGroup = nullptr;
        engine::CanvasGroup* revealCanvasGroup = nullptr;
        engine::CanvasGroup* endingCanvasGroup = nullptr;
        std::vector<engine::ObjectRef<engine::ParticleSystem>> winEffects;  // beside the board, not in it
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    void OnGameStateChanged(GameState newState);
    void ResetLevelUI();
    void UpdateBottomUI(GameState newState);
    void PlayWinEffects();
    static void ShowEndOfContent(bool isTest);
    // Alpha 1 or 0; interactable and blocking the pointer exactly when visible.
    static void SetCanvasGroupVisibility(engine::CanvasGroup* canvasGroup, bool isVisible);
    void OnUnclaimedText(const std::string& text);
    void OnUnclaimedKey(engine::Key key);

protected:
    void Start() override;  // follows the level play's state, then resets

private:
    Parts parts_;
};

}  // namespace game
