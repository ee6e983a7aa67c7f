#pragma once
// GamePlayManager: the play of the catalogue's current level in the gameplay scene. It accepts
// guesses, counts wrong ones against MaxRetryCount, decides win and failure, hands out hints, reveals
// the answer after a failure, takes one rating per level and moves on to the next level. Every change
// is announced through its three events (listeners run synchronously, in subscription order) and
// every step of play is reported to the GameTrackingManager on the same object. It draws nothing and
// shows no ads: the screens call it, and tell it when an ad has started or earned its reward.
// Rule violations log a fixed warning and change nothing. The level in progress (its guesses, hint
// states and attempts) is kept in the save slot with every guess and hint, and restored when the same
// level is opened again, so leaving a level gives back no attempt. Others reach it through
// GameManager::CurrentGameManager(), where it registers itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Base/MonoSingleton.h"
#include "game/DataTypes/GameState.h"
#include "game/DataTypes/GuessLimit.h"
#include "game/DataTypes/LevelInProgress.h"
#include "game/DataTypes/LevelRating.h"
#include "game/Utils/GuessOutcome.h"
#include "engine/core/Event.h"

namespace game {

class GameTrackingManager;
class ImageLevelData;
class UserProgressManager;

class GamePlayManager : public MonoSingleton<GamePlayManager> {
public:
    static constexpr std::int32_t MaxRetryCount = MaxGuesses;
    // From this index of the main category on, hints and reveals are paid for with a rewarded ad.
    static constexpr std::int32_t FirstAdLevelIndex = 20;

    engine::Event<GameState> OnGameStateChanged;  // after every state change, and on every reset
    engine::Event<float> OnProgressChanged;       // retryCount_ / MaxRetryCount after every change
    // Every accepted guess's outcome, and once more the answer itself (neither right nor partly right)
    // when it is revealed; the tutorial's samples too.
    engine::Event<const GuessOutcome&> OnGuessSubmitted;
    // The level after the last one was asked for: the end-of-content notice is due (true: the daily category).
    engine::Event<bool> OnContentEnded;
    engine::Event<> OnHintStatesChanged;  // after a hint, a partly right guess, a reset

    GameState State() const { return gameState_; }
    std::int32_t RetryCount() const { return retryCount_; }
    bool LevelRated() const { return levelRated_; }
    // Per answer character: 0 nothing known, 1 reading shown by a hint, 2 character known.
    const std::vector<std::int32_t>& HintStates() const { return hintStates_; }
    // The guesses of this level that counted, in order (restored ones first); not the tutorial's samples.
    const std::vector<GuessOutcome>& Guesses() const { return guesses_; }
    // Why the guess would be refused, in the player's words (see GuessRules); nothing when it would count.
    std::optional<std::string> GuessRefusal(const std::u16string& guess) const;

    // Scores a guess of the answer's length while Playing, once: the outcome every listener reads;
    // nothing (logged) when it is refused. A guess already made in this level is refused too.
    std::optional<GuessOutcome> SubmitGuess(const std::u16string& guess);
    // The tutorial's sample guess: shown as a history row, but it costs no attempt and counts nowhere.
    void ShowSampleGuess(const std::u16string& guess);
    // Shows stage progress + 1 of one answer position (0: its reading, 1: its character); a stage
    // outside 0..1, or one already shown, is refused.
    bool GetHint(std::int32_t progress, std::int32_t index);
    bool RevealAnswer(bool fromAd);              // only after a failure
    void SubmitLevelRating(LevelRating rating);  // once per level
    bool NextLevel();                            // after win, failure or reveal: the next level, or the end-of-content notice
    void ReloadLevel() { ResetLevel(); }         // play the catalogue's current level from the start

    bool NeedPresentRevealAd() const;  // whether the reveal must be paid for with a rewarded ad
    bool OfferRevealAd();              // the reveal bar offers it when it must: true records the offer
    void StartRevealAd();
    bool NeedPresentHintAd() const;  // whether this level's hints are still locked behind a rewarded ad
    bool OfferHintAd();              // the hint panel offers it when it must: true records the offer
    void StartHintAd();
    void UnlockHint();  // the hint ad earned its reward: hints of this level are unlocked for good

protected:
    void Awake() override;      // registers with GameManager, finds the tracker
    void Start() override;      // ResetLevel
    void OnDestroy() override;  // unregisters, releases the level pictures

    std::shared_ptr<const ImageLevelData> currentLevelData() const;
    void ResetLevel();
    void ResetHintState();
    void RevealAnswerInternal();
    void MarkKnownCharacters(const GuessOutcome& outcome);
    void RecordWin(UserProgressManager& progress, int levelId) const;
    void SetGameState(GameState newState);
    void SetRetryCount(std::int32_t count);

private:
    void RestoreLevelInProgress(const ImageLevelData& level);
    LevelInProgress InProgressRecord() const;  // this level as it stands (none without a level)
    void KeepLevelInProgress() const;
    bool AlreadyGuessed(const std::u16string& guess) const;
    void LoadNextLevel();
    bool needAd() const;
    static std::string LevelIdText(const ImageLevelData& level);
    static std::string CurrentCategoryName();  // the catalogue's, where a played level is recorded

    std::int32_t retryCount_ = 0;
    bool levelRated_ = false;
    GameState gameState_ = GameState::Playing;
    std::vector<std::int32_t> hintStates_;
    std::vector<GuessOutcome> guesses_;
    GameTrackingManager* trackingManager_ = nullptr;  // a component of this same object
};

}  // namespace game
