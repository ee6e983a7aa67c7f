#pragma once
// GuessRules: what a guess must be before it is submitted, the same for the guess input and the
// command line: Chinese characters only (U+4E00..U+9FA5, one UTF-16 code unit each), exactly as
// many as the answer has, and not one already guessed in this level. Each refusal comes with the
// words shown to the player, so every way in says the same.
#include <cstddef>
#include <optional>
#include <string>

namespace game {

class GuessRules {
public:
    static constexpr const char* NotChineseMessage = "只能输入汉字";
    static constexpr const char* RepeatedMessage = "这个词已经猜过了";

    // The character class [\u4e00-\u9fa5].
    static bool IsChineseChar(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }
    static bool IsAllChinese(const std::u16string& text);
    static std::string LengthMessage(std::size_t answerLength);  // "需要输入 4 字词语"

    // Why the guess cannot be submitted, or nothing when it can.
    static std::optional<std::string> Refusal(const std::u16string& guess, std::size_t answerLength, bool alreadyGuessed);
};

}  // namespace game
