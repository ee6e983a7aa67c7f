/*
 * Turns scored characters into JSON objects in the order of the guess, so that entry i belongs to
 * its character i.
 */
#include "ScoreJson.h"

#include "game/DataTypes/Pinyin.h"
#include "engine/text/Utf.h"

nlohmann::ordered_json ScoreJson(const std::vector<game::CharacterHitResult>& results) {
    // Created as an array explicitly, so that no results give [] rather than null.
    auto array = nlohmann::ordered_json::array();
    for (const auto& result : results)
        array.push_back({{"char", engine::Utf16ToUtf8(std::u16string(1, result.Character))},
                         {"pinyin", engine::Utf16ToUtf8(result.Pinyin->Written())},
                         {"char_result", static_cast<int>(result.CharHitResult)},
                         {"pinyin_result", static_cast<int>(result.PinyinHitResult)},
                         {"tone_correct", result.IsToneCorrect}});
    return array;
}
