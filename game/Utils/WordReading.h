#pragma once
// WordReading: how a word is read where the phrase table (the keyboard's) knows it: one reading per
// character, taken among that character's dictionary readings so that the whole word is a phrase of
// the table (音乐 reads yin1 yue4, though 乐 lists le4 first). Nothing when the table does not know
// the word with any of those readings.
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/DataTypes/Pinyin.h"

namespace game {

class WordReading {
public:
    using Readings = std::vector<std::shared_ptr<const Pinyin>>;
    static constexpr std::size_t MaxTries = 64;   // combinations of readings tried, for a word of polyphones

    // `readings`: each character's dictionary readings, in the word's order.
    static std::optional<Readings> Of(std::u16string_view word, std::span<const Readings* const> readings);
};

}  // namespace game
