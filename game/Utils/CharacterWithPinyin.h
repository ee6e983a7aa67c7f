#pragma once
// CharacterWithPinyin: one answer character and its reading, copied by value.
#include <memory>

#include "game/DataTypes/Pinyin.h"

namespace game {

struct CharacterWithPinyin {
    CharacterWithPinyin(char16_t character, std::shared_ptr<const game::Pinyin> pinyin)
        : Character(character), Pinyin(std::move(pinyin)) {}

    char16_t Character;
    std::shared_ptr<const game::Pinyin> Pinyin;
};

}  // namespace game
