/*
 * Supplies the promotion texts, alternating between the daily challenge and an unplayed main level
 * picked from the tables and the player's progress. The level is looked up afresh on each of its
 * turns, so it moves on as levels are played.
 */
#include "game/Utils/HouseAdCreatives.h"

#include <optional>
#include <string>

#include "game/DataTypes/ImageLevelCategory.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/text/Utf.h"

namespace game {
namespace {

constexpr engine::Color DailyAccent{0.929f, 0.576f, 0.404f, 1};  // #ed9367
constexpr engine::Color LevelAccent{0.416f, 0.667f, 0.392f, 1};  // #6aaa64

// The first level of the main category that the player has not played, named by its id as the HUD and
// the selector name it.
std::optional<engine::HouseAdCreative> UnplayedLevel() {
    // Both managers are checked before either instance is used; an empty result makes the caller
    // fall back to the daily challenge.
    if (!LubanManager::IsInitialized() || !UserProgressManager::IsInitialized()) return std::nullopt;
    const auto& main = LubanManager::Instance()->MainCategory();
    if (!main) return std::nullopt;
    const UserProgressManager* progress = UserProgressManager::Instance();
    for (const auto& level : main->Levels) {
        // Null entries are skipped, and table order decides which level comes first.
        if (!level || progress->HasPlayedLevel(level->Id())) continue;
        return engine::HouseAdCreative{
            "关卡" + std::to_string(level->Id()),
            "主线关卡 · 看图猜谐音",
            "「" + engine::Utf16ToUtf8(level->RefWord()) + "」的谐音是什么？",
            "看图猜一个读音相近的词，拼音和声调告诉你离答案有多近。",
            "继续闯关",
            LevelAccent};
    }
    return std::nullopt;
}

}  // namespace

engine::HouseAdCreative HouseAdCreatives::DailyChallenge() {
    return {"每日挑战", "谐音猜词 · 每日更新", "今天的新谜题已经上线",
            "每天一组新的谐音谜题，和朋友比一比谁先猜中。", "去挑战", DailyAccent};
}

engine::HouseAdCreative HouseAdCreatives::Next() {
    static unsigned turn = 0;
    // The count starts at 0 and rises on each call, so the first call gives the daily challenge
    // and the second tries a level.
    if (turn++ % 2 == 1)
        if (auto level = UnplayedLevel()) return *level;
    return DailyChallenge();
}

}  // namespace game
