#pragma once
// CharacterWithPinyin: one answer character and its reading, copied by value.
#include <memory>

#include "DataTypes/Pinyin.h"

struct CharacterWithPinyin {
    CharacterWithPinyin(char16_t character, std::shared_ptr<const ::Pinyin> pinyin)
        : Character(character), Pinyin(std::move(pinyin)) {}

    char16_t Character;
    std::shared_ptr<const ::Pinyin> Pinyin;
};
