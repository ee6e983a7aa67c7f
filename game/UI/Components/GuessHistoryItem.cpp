/*
 * Scores a guess against the answer with PinyinHelper and adds one filled box per scored
 * character.
 */
#include "game/UI/Components/GuessHistoryItem.h"

#include "game/UI/Components/GuessCharBox.h"
#include "game/Utils/PinyinHelper.h"

namespace game {

void GuessHistoryItem::SetContent(const std::u16string& guess, const std::vector<CharacterWithPinyin>& answer) {
    const auto results = PinyinHelper::GetGuessHitResults(guess, answer);
    // Stops at the shorter list. Boxes are only added, so a second call would append another set
    // to the row.
    for (std::size_t i = 0; i < answer.size() && i < results.size(); ++i)
        engine::Instantiate(characterBoxPrefab, gameObject())->SetCharacterInfo(results[i]);
}

}  // namespace game
