/*
 * Collects one record for each run of a level and hands it to PosthogManager for analytics.
 * StartGame opens the record, SubmitAnswer and GetHint append to it in the order of play, and
 * FinishGame completes, removes and sends it; calls without an open record are logged and ignored.
 * Ratings and ad events do not use the record and go out at once. Without a PosthogManager nothing
 * is sent.
 */
#include "game/Managers/GameTrackingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PosthogManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

using namespace tracking::data;

std::int32_t GameTrackingManager::CurrentLevelId() {
    auto* catalogue = ImageLevelManager::Instance();
    const auto level = catalogue ? catalogue->CurrentLevel() : nullptr;
    // The -1 stands for no level; SubmitLevelRating drops negative ids.
    return level ? level->Id() : -1;
}

void GameTrackingManager::StartGame() {
    levelStartSeconds_ = engine::Time::RealtimeSinceStartup();
    EventCompleteLevelData record;
    record.levelId = CurrentLevelId();
    // An unfinished record is replaced without being sent. The new one must be in place before
    // InitDefaultData, which takes the level id from it.
    lastCompleteLevelData_ = std::move(record);
    if (auto* posthog = PosthogManager::Instance()) posthog->CaptureEnterLevel(InitDefaultData());
}

EventEnterLevelData GameTrackingManager::InitDefaultData() const {
    EventEnterLevelData data;
    data.levelId = lastCompleteLevelData_ ? lastCompleteLevelData_->levelId : CurrentLevelId();
    if (auto* catalogue = ImageLevelManager::Instance()) data.source = catalogue->CurrentCategoryName();
    return data;
}

void GameTrackingManager::SubmitAnswer(const std::u16string& answer) {
    if (!lastCompleteLevelData_) {
        engine::Log::Warning("SubmitAnswer called without StartGame");
        return;
    }
    lastCompleteLevelData_->behaviors.push_back(std::make_shared<SubmitAnswerData>(answer));
}

void GameTrackingManager::GetHint(std::int32_t progress, std::int32_t hintPosition) {
    if (!lastCompleteLevelData_) {
        engine::Log::Warning("GetHint called without StartGame");
        return;
    }
    lastCompleteLevelData_->behaviors.push_back(std::make_shared<GetHintData>(progress, hintPosition));
}

void GameTrackingManager::FinishGame(ExitLevelType exitType) {
    if (!lastCompleteLevelData_) {
        engine::Log::Warning("FinishGame called without StartGame");
        return;
    }
    // A record of another level is not sent under the current one; it stays until the next
    // StartGame replaces it.
    if (CurrentLevelId() != lastCompleteLevelData_->levelId) {
        engine::Log::Warning("FinishGame called but levelId does not match");
        return;
    }
    // Copied before the reset, since the original is destroyed by it. With the record gone, a
    // second FinishGame only logs a warning, so a run is sent once.
    const EventCompleteLevelData record = PrepareFinishGame(exitType);
    lastCompleteLevelData_.reset();
    if (auto* posthog = PosthogManager::Instance()) posthog->CaptureCompleteLevel(record);
}

EventCompleteLevelData GameTrackingManager::PrepareFinishGame(ExitLevelType exitType) {
    // On the run's monotonic clock: a step of the wall clock during the level changes nothing.
    const double elapsed = std::max(0.0, engine::Time::RealtimeSinceStartup() - levelStartSeconds_);
    // Whole seconds, rounded down: 59.9 becomes 59. The cap is applied while the value is still a
    // double, because converting one too large for the integer type is undefined.
    lastCompleteLevelData_->durationSeconds =
        static_cast<std::int32_t>(std::min(std::floor(elapsed), double(std::numeric_limits<std::int32_t>::max())));
    lastCompleteLevelData_->exitType = exitType;
    return *lastCompleteLevelData_;
}

void GameTrackingManager::SubmitLevelRating(std::int32_t levelId, LevelRating rating) {
    if (levelId < 0 || rating == LevelRating::None) return;
    if (auto* posthog = PosthogManager::Instance()) posthog->CaptureLevelRating({levelId, rating});
}

void GameTrackingManager::PresentAd(const std::string& levelId, RewardAdType type) {
    if (auto* posthog = PosthogManager::Instance()) posthog->CapturePresentAd({{levelId, RewardAdTypeName(type)}});
}

void GameTrackingManager::StartAd(const std::string& levelId, RewardAdType type) {
    if (auto* posthog = PosthogManager::Instance()) posthog->CaptureStartAd({{levelId, RewardAdTypeName(type)}});
}

void GameTrackingManager::GetAdReward(const std::string& levelId, RewardAdType type) {
    if (auto* posthog = PosthogManager::Instance()) posthog->CaptureGetAdReward({{levelId, RewardAdTypeName(type)}});
}

}  // namespace game
