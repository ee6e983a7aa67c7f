#pragma once
// PunAlignment: how a level's reference word sounds like a part of its answer. The reference word's
// syllables are laid against the answer's at the offset where most of them share their letters (好酒
// against 好久不见 at 0: hao = hao, jiu = jiu); each answer position then has the reference character
// standing there, if any, and whether the two sound alike: Same (letters and tone), Letters (letters
// only) or Not.
#include <memory>
#include <string>
#include <vector>

#include "game/DataTypes/Pinyin.h"

namespace game {

class PunAlignment {
public:
    enum class Likeness { None,
                          Letters,
                          Same };

    struct Position {
        char16_t answerCharacter = 0;
        std::shared_ptr<const Pinyin> answerReading;
        char16_t refCharacter = 0;  // 0: the reference word does not reach here
        std::shared_ptr<const Pinyin> refReading;
        Likeness likeness = Likeness::None;
    };

    using Readings = std::vector<std::shared_ptr<const Pinyin>>;

    // Readings may be missing (nullptr) for characters the dictionary lacks; they share nothing.
    static std::vector<Position> Align(const std::u16string& answer, const Readings& answerReadings, const std::u16string& refWord,
                                       const Readings& refReadings);
    static Likeness Compare(const Pinyin* a, const Pinyin* b);
    // One line per answer position: "好 hǎo ＝ 好 hǎo", "久 jiǔ ＝ 酒 jiǔ", "不 bù"; ＝ for the same
    // sound, ≈ for the same letters in another tone; shared syllables coloured `highlight` ("#rrggbb").
    static std::string Lines(const std::vector<Position>& positions, const std::string& highlight);
};

}  // namespace game
