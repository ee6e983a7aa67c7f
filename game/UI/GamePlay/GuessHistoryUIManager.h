#pragma once
// GuessHistoryUIManager: the scrolling list of guess rows, oldest first (row r is child r of
// historyListContainer), scrolled to the newest row whenever one is added; emptied when a level starts.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Template.h"

namespace engine {
class ScrollRect;
}

namespace game {

class GuessHistoryItem;
struct GuessOutcome;

class GuessHistoryUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Template<GuessHistoryItem> guessHistoryItemPrefab;
        engine::GameObject* historyListContainer = nullptr;
    };
    void Bind(const Parts& parts);  // also finds the scroll view above it
    engine::GameObject* HistoryListContainer() const { return parts_.historyListContainer; }
    void AddGuessHistory(const GuessOutcome& outcome);
    void ClearHistory();

protected:
    void Start() override;  // follows the level play's guesses

private:
    engine::ObjectRef<engine::ScrollRect> scrollRect_;  // an ancestor
    Parts parts_;
};

}  // namespace game
