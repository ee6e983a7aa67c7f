/*
 * Sets the history area's bottom edge from two inputs: the game state, which picks the base
 * height, and the lift handed in by BoardLift. Both are stored and Place adds them anew, so
 * neither change undoes the other.
 */
#include "game/UI/GamePlay/HistoryInset.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void HistoryInset::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    Listen(play->OnGameStateChanged, [this](GameState state) { Apply(state); });
}

void HistoryInset::SetLift(float units) {
    lift_ = units;
    Place();
}

void HistoryInset::Place() {
    const engine::Vector2 offset = parts_.historyArea->OffsetMin();
    parts_.historyArea->SetOffsetMin({offset.x, (ending_ ? parts_.endingBottom : parts_.playingBottom) + lift_});
}

void HistoryInset::Apply(GameState state) {
    ending_ = state == GameState::Win || state == GameState::Revealed;
    Place();
    if (!ending_ || !parts_.scrollRect) return;
    // Laid out first, so the scroll to the bottom uses the area's new height.
    engine::Canvas::ForceUpdateCanvases();
    parts_.scrollRect->SetVerticalNormalizedPosition(0);
}

}  // namespace game
