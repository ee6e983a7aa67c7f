#pragma once
// GameTrackingManager: the per-level tracker on the level play's object. It keeps one pending
// completion record for the level being played with the log of its guesses and hints, and sends the
// level's start, end, rating and rewarded-ad steps through PosthogManager. Calls out of order are
// logged and otherwise ignored: play is never affected.
#include <cstdint>
#include <optional>
#include <string>

#include "game/DataTypes/LevelRating.h"
#include "game/DataTypes/RewardAdType.h"
#include "game/DataTypes/TrackingData/EventCompleteLevelData.h"
#include "game/DataTypes/TrackingData/EventEnterLevelData.h"
#include "engine/core/Component.h"

namespace game {

class GameTrackingManager : public engine::Component {
public:
    void StartGame();  // a level is (re)started: a new pending record, and "EventEnterLevel"
    void SubmitAnswer(const std::u16string& answer);
    void GetHint(std::int32_t progress, std::int32_t hintPosition);
    void SubmitLevelRating(std::int32_t levelId, LevelRating rating);  // nothing for None or a negative id
    void PresentAd(const std::string& levelId, RewardAdType type);
    void StartAd(const std::string& levelId, RewardAdType type);
    void GetAdReward(const std::string& levelId, RewardAdType type);
    void WinGame() { FinishGame(tracking::data::ExitLevelType::Success); }
    void LoseGame() { FinishGame(tracking::data::ExitLevelType::Failure); }
    void SkipGame() { FinishGame(tracking::data::ExitLevelType::Skip); }

    // The pending completion record, or nothing before the first start and after it was sent.
    const std::optional<tracking::data::EventCompleteLevelData>& PendingRecord() const { return lastCompleteLevelData_; }

protected:
    // Sends the pending record with its duration and exit type, when it belongs to the current level.
    void FinishGame(tracking::data::ExitLevelType exitType);
    tracking::data::EventEnterLevelData InitDefaultData() const;
    tracking::data::EventCompleteLevelData PrepareFinishGame(tracking::data::ExitLevelType exitType);

private:
    static std::int32_t CurrentLevelId();  // the catalogue's current level id, or -1

    std::optional<tracking::data::EventCompleteLevelData> lastCompleteLevelData_;
    double levelStartSeconds_ = 0;  // the run's realtime when the pending record was started
};

}  // namespace game
