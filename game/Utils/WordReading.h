#pragma once
// WordReading: how a word is read where the phrase table (the keyboard's) knows it: one reading per
// character, taken among that character's dictionary readings so that the whole word is a phrase of
// the table (音乐 reads yin1 yue4, though 乐 lists le4 first). Nothing when the table does not know
// the word with any of those readings.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/pinyin/PhraseTable.h"
#include "game/DataTypes/Pinyin.h"

namespace game {

class WordReading {
public:
    using Readings = std::vector<std::shared_ptr<const Pinyin>>;
    // Per character, in the word's order, the place of its reading among its dictionary readings.
    using Choice = std::array<std::uint8_t, engine::PhraseTable::LongestWord>;
    static constexpr std::size_t MaxTries = 64;  // combinations of readings tried, for a word of polyphones

    // `readings`: each character's dictionary readings, in the word's order. Makes no allocation once
    // this thread has looked up one word as long. Where the table knows the word with more than one
    // combination, the one whose later characters take the earlier-listed readings wins.
    static std::optional<Choice> Of(std::u16string_view word, std::span<const Readings* const> readings);
};

}  // namespace game
