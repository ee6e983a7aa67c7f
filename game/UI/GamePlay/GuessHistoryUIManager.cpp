/*
 * Keeps one row per guess in the list. Rows arrive in two ways, both through AddGuessHistory: from
 * the submitted event followed since Start, and from GamePlayUIManager::ResetLevelUI, which calls
 * ClearHistory and then adds the level's guesses again.
 */
#include "game/UI/GamePlay/GuessHistoryUIManager.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/UI/Components/GuessHistoryItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void GuessHistoryUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    scrollRect_ = gameObject()->GetComponentInParent<engine::ScrollRect>();
}

void GuessHistoryUIManager::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    Listen(play->OnGuessSubmitted, [this](const GuessOutcome& outcome) { AddGuessHistory(outcome); });
}

void GuessHistoryUIManager::AddGuessHistory(const GuessOutcome& outcome) {
    engine::Instantiate(parts_.guessHistoryItemPrefab, parts_.historyListContainer)->SetContent(outcome);
    // The layout must take in the new row before the scroll, or position 0, the bottom, would be
    // measured against the old height.
    engine::Canvas::ForceUpdateCanvases();
    if (scrollRect_) scrollRect_->SetVerticalNormalizedPosition(0);
}

void GuessHistoryUIManager::ClearHistory() {
    for (std::size_t i = 0; i < parts_.historyListContainer->ChildCount(); ++i) engine::Object::Destroy(parts_.historyListContainer->Child(i));
}

}  // namespace game
