#pragma once
// ShareCard: a level's result to share without giving the answer away: the game's name, where the
// level stands (the category and level number, or the daily's date), the guesses out of 8 ("X/8"
// for a level lost), and one row per guess of three marks per character, for the character, its
// reading and its tone: 🟩 right here, 🟧 elsewhere in the answer, ⬜ not in it. The same rows drawn as a
// picture of coloured squares (character, reading, tone side by side, a wider gap between characters)
// under the card's first line.
#include <optional>
#include <string>
#include <vector>

#include "game/DataTypes/GuessLimit.h"
#include "game/UI/Components/VerdictPalette.h"
#include "game/Utils/CharacterHitResult.h"
#include "engine/assets/Picture.h"

namespace game {

class ShareCard {
public:
    using Row = std::vector<CharacterHitResult>;
    static constexpr const char* GameName = "谐音猜词 Tandle";

    // `where` is "主线 关卡3" or "每日挑战 2026-12-24"; `won` says whether the last row found the answer.
    static std::string Text(const std::string& where, bool won, const std::vector<Row>& rows);
    // `header`: the card's first line drawn as a picture, put above the rows (none: the rows alone).
    static engine::Picture Draw(const std::vector<Row>& rows, const VerdictPalette::Colors& colors,
                                const std::optional<engine::Picture>& header = std::nullopt);
    static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

    static const char* Mark(GuessResult verdict);
};

}  // namespace game
