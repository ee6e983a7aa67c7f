#pragma once
// GuessHistoryItem: one row of the guess history, one GuessCharBox per guess character coloured by
// the guess's outcome, box k being the row's child k.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class GuessCharBox;
struct GuessOutcome;

class GuessHistoryItem : public engine::Component {
public:
    engine::Template<GuessCharBox> characterBoxPrefab;

    void SetContent(const GuessOutcome& outcome);
};

}  // namespace game
