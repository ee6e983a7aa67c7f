#pragma once
// The entries of a level's behaviour log: each guess and each hint, in the order they happened.
#include <cstdint>
#include <string>

namespace game::tracking::data {

class BaseInGameBehaviorData {
public:
    virtual ~BaseInGameBehaviorData() = default;
    virtual std::string ToString() const = 0;  // the entry's text in the log
};

class SubmitAnswerData final : public BaseInGameBehaviorData {
public:
    explicit SubmitAnswerData(std::u16string guess) : answer(std::move(guess)) {}
    std::string ToString() const override;  // "submit:" followed by the guess

    std::u16string answer;
};

class GetHintData final : public BaseInGameBehaviorData {
public:
    GetHintData(std::int32_t hintProgress, std::int32_t position) : progress(hintProgress), hintPosition(position) {}
    // "pinyin" for stage 0, "character" for stage 1, "" otherwise.
    std::string hintKey() const;
    std::string ToString() const override;  // "hint:{0}{1}" with hintKey and hintPosition

    std::int32_t progress;      // the hint stage asked for
    std::int32_t hintPosition;  // the answer position, from 0
};

}  // namespace game::tracking::data
