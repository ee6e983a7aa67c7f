#pragma once
// GuessHistoryItem: one row of the guess history, one GuessCharBox per answer character, box k
// being the row's child k.
#include <string>
#include <vector>

#include "game/Utils/CharacterWithPinyin.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class GuessCharBox;

class GuessHistoryItem : public engine::Component {
public:
    engine::Template<GuessCharBox> characterBoxPrefab;

    void SetContent(const std::u16string& guess, const std::vector<CharacterWithPinyin>& answer);
};

}  // namespace game
