/*
 * Turns each guess that the level play reports into a row under the container, while
 * GamePlayUIManager calls ClearHistory when a level starts.
 */
#include "game/UI/GamePlay/GuessHistoryUIManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/UI/Components/GuessHistoryItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void GuessHistoryUIManager::Bind() { scrollRect_ = gameObject()->GetComponentInParent<engine::ScrollRect>(); }

void GuessHistoryUIManager::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    Listen(play->OnGuessSubmitted, [this](const std::u16string& guess, bool isCorrect, bool isPartiallyCorrect) {
        AddGuessHistory(guess, isCorrect, isPartiallyCorrect);
    });
}

void GuessHistoryUIManager::AddGuessHistory(const std::u16string& guess, bool, bool) {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    GuessHistoryItem* item = engine::Instantiate(guessHistoryItemPrefab, historyListContainer);
    // Without a level there is no answer to compare with, so the row is added but its content is
    // not set.
    if (level) item->SetContent(guess, level->AnswerWithPinyin());
    // The layout is brought up to date first so that the content's height includes the new row;
    // position 0, the bottom, would otherwise be worked out from the old height.
    engine::Canvas::ForceUpdateCanvases();
    if (scrollRect_) scrollRect_->SetVerticalNormalizedPosition(0);
}

void GuessHistoryUIManager::ClearHistory() {
    // The index runs forward and ChildCount is read again on each pass, so this depends on Destroy
    // not taking the child out of the container at once.
    for (std::size_t i = 0; i < historyListContainer->ChildCount(); ++i) engine::Object::Destroy(historyListContainer->Child(i));
}

}  // namespace game
