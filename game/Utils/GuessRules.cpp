/*
 * Checks run in a fixed order and the first that fails supplies the message.
 */
#include "game/Utils/GuessRules.h"

#include <algorithm>

#include <fmt/format.h>

namespace game {

bool GuessRules::IsAllChinese(const std::u16string& text) { return std::all_of(text.begin(), text.end(), IsChineseChar); }

std::string GuessRules::LengthMessage(std::size_t answerLength) { return fmt::format("需要输入 {0} 字词语", answerLength); }

std::optional<std::string> GuessRules::Refusal(const std::u16string& guess, std::size_t answerLength, bool alreadyGuessed) {
    // Empty text passes this check, so for a non-empty answer it is refused by length instead.
    if (!IsAllChinese(guess)) return NotChineseMessage;
    if (guess.size() != answerLength) return LengthMessage(answerLength);
    if (alreadyGuessed) return RepeatedMessage;
    return std::nullopt;
}

}  // namespace game
