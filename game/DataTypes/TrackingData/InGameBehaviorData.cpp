/*
 * Formats guesses and hints as log text: a stage 0 hint at position 2 gives "hint:pinyin2", an
 * unknown stage "hint:2".
 */
#include "game/DataTypes/TrackingData/InGameBehaviorData.h"

#include <fmt/format.h>

#include "engine/text/Utf.h"

namespace game::tracking::data {

std::string SubmitAnswerData::ToString() const { return "submit:" + engine::Utf16ToUtf8(answer); }

std::string GetHintData::hintKey() const {
    if (progress == 0) return "pinyin";
    if (progress == 1) return "character";
    return "";
}

std::string GetHintData::ToString() const { return fmt::format("hint:{0}{1}", hintKey(), hintPosition); }

}  // namespace game::tracking::data
