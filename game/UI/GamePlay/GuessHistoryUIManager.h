#pragma once
// GuessHistoryUIManager: the scrolling list of guess rows, oldest first (row r is child r of
// historyListContainer), scrolled to the newest row whenever one is added; emptied when a level starts.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class ScrollRect;
}

namespace game {

class GuessHistoryItem;
struct GuessOutcome;

class GuessHistoryUIManager : public engine::Component {
public:
    engine::Template<GuessHistoryItem> guessHistoryItemPrefab;
    engine::GameObject* historyListContainer = nullptr;

    void Bind();   // when created: finds the scroll view above it
    void AddGuessHistory(const GuessOutcome& outcome);
    void ClearHistory();

protected:
    void Start() override;   // follows the level play's guesses

private:
    engine::ScrollRect* scrollRect_ = nullptr;
};

}  // namespace game
