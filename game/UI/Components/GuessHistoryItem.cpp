#include "game/UI/Components/GuessHistoryItem.h"

#include "game/UI/Components/GuessCharBox.h"
#include "game/Utils/GuessOutcome.h"

namespace game {

void GuessHistoryItem::SetContent(const GuessOutcome& outcome) {
    for (const CharacterHitResult& result : outcome.Characters)
        engine::Instantiate(parts_.characterBoxPrefab, gameObject())->SetCharacterInfo(result);
}

}  // namespace game
