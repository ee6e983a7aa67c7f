#include "game/Managers/GamePlayManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GameTrackingManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/Utils/PinyinHelper.h"
#include "engine/core/Log.h"

namespace game {

void GamePlayManager::Awake() {
    MonoSingleton<GamePlayManager>::Awake();
    if (!IsInstance(this)) return;
    if (auto* controller = GameManager::Instance()) controller->RegisterGameManager(this);
    trackingManager_ = GetComponent<GameTrackingManager>();
    if (!trackingManager_) trackingManager_ = gameObject()->AddComponent<GameTrackingManager>();
}

void GamePlayManager::Start() {
    MonoSingleton<GamePlayManager>::Start();
    ResetLevel();
}

void GamePlayManager::OnDestroy() {
    if (GameManager::IsInitialized()) GameManager::Instance()->UnregisterGameManager(this);
    if (ImageLevelManager::IsInitialized()) ImageLevelManager::Instance()->UnloadAllLevelImages();
    MonoSingleton<GamePlayManager>::OnDestroy();
}

std::shared_ptr<const ImageLevelData> GamePlayManager::currentLevelData() const {
    auto* catalogue = ImageLevelManager::Instance();
    return catalogue ? catalogue->CurrentLevel() : nullptr;
}

std::string GamePlayManager::LevelIdText(const ImageLevelData& level) { return std::to_string(level.Id()); }

bool GamePlayManager::needAd() const {
    auto* catalogue = ImageLevelManager::Instance();
    return catalogue && !catalogue->IsTestMode() && catalogue->CurrentLevelIndex() >= FirstAdLevelIndex;
}

std::optional<GuessOutcome> GamePlayManager::SubmitGuess(const std::u16string& guess) {
    if (gameState_ != GameState::Playing) {
        engine::Log::Warning("Cannot submit guess when game is not in Playing state.");
        return std::nullopt;
    }
    const auto level = currentLevelData();
    if (!level) {
        engine::Log::Warning("Cannot submit guess without a current level.");
        return std::nullopt;
    }
    if (guess.size() != level->Answer().size()) {
        engine::Log::Warning("Guess length does not match answer length.");
        return std::nullopt;
    }
    GuessOutcome outcome = PinyinHelper::Judge(guess, level->AnswerWithPinyin());
    if (outcome.IsPartiallyCorrect) MarkKnownCharacters(outcome);
    OnGuessSubmitted.Invoke(outcome);
    trackingManager_->SubmitAnswer(guess);
    if (outcome.IsCorrect) {
        if (auto* progress = UserProgressManager::Instance()) RecordWin(*progress, level->Id());
        SetGameState(GameState::Win);
    } else {
        SetRetryCount(retryCount_ + 1);
        if (retryCount_ >= MaxRetryCount) {
            if (auto* progress = UserProgressManager::Instance()) progress->RecordLevelFailed();
            SetGameState(GameState::Failed);
        }
    }
    return outcome;
}

std::string GamePlayManager::CurrentCategoryName() {
    const auto* catalogue = ImageLevelManager::Instance();
    return catalogue ? catalogue->CurrentCategoryName() : std::string();
}

// The statistics count the guesses of a win: the wrong ones so far and this one.
void GamePlayManager::RecordWin(UserProgressManager& progress, int levelId) const {
    auto* catalogue = ImageLevelManager::Instance();
    auto* tables = LubanManager::Instance();
    progress.RecordLevelWon(levelId, CurrentCategoryName(), retryCount_ + 1, catalogue && catalogue->IsTestMode(), tables ? tables->TodayNumber() : 0);
}

// A partly right guess makes every answer character it has in its own place known.
void GamePlayManager::MarkKnownCharacters(const GuessOutcome& outcome) {
    for (std::size_t i = 0; i < outcome.Characters.size() && i < hintStates_.size(); ++i)
        if (outcome.Characters[i].CharHitResult == GuessResult::Correct) hintStates_[i] = 2;
}

void GamePlayManager::SetGameState(GameState newState) {
    gameState_ = newState;
    OnGameStateChanged.Invoke(newState);
    if (newState == GameState::Failed) trackingManager_->LoseGame();
    else if (newState == GameState::Win) trackingManager_->WinGame();
}

void GamePlayManager::SetRetryCount(std::int32_t count) {
    retryCount_ = count;
    OnProgressChanged.Invoke(static_cast<float>(count) / static_cast<float>(MaxRetryCount));
}

void GamePlayManager::ResetLevel() {
    if (!currentLevelData()) return;
    levelRated_ = false;
    gameState_ = GameState::Playing;
    OnGameStateChanged.Invoke(GameState::Playing);
    SetRetryCount(0);
    ResetHintState();
    trackingManager_->StartGame();
}

void GamePlayManager::ResetHintState() {
    hintStates_.clear();
    if (const auto level = currentLevelData()) hintStates_.assign(level->Answer().size(), 0);
}

bool GamePlayManager::GetHint(std::int32_t progress, std::int32_t index) {
    if (gameState_ != GameState::Playing) {
        engine::Log::Warning("Cannot get hint when game is not in Playing state.");
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= hintStates_.size()) {
        engine::Log::Warning("Hint position {0} is not a position of the answer.", index);
        return false;
    }
    hintStates_[static_cast<std::size_t>(index)] = progress + 1;
    trackingManager_->GetHint(progress, index);
    return true;
}

bool GamePlayManager::RevealAnswer(bool fromAd) {
    if (gameState_ != GameState::Failed) {
        engine::Log::Warning("Can only reveal answer when game is in Failed state.");
        return false;
    }
    RevealAnswerInternal();
    if (fromAd)
        if (const auto level = currentLevelData()) trackingManager_->GetAdReward(LevelIdText(*level), RewardAdType::Reveal);
    return true;
}

void GamePlayManager::RevealAnswerInternal() {
    const auto level = currentLevelData();
    if (!level) return;
    GuessOutcome shown = PinyinHelper::Judge(level->Answer(), level->AnswerWithPinyin());
    shown.IsCorrect = false;   // shown, not guessed
    OnGuessSubmitted.Invoke(shown);
    if (auto* progress = UserProgressManager::Instance()) progress->MarkLevelAsPlayed(level->Id(), CurrentCategoryName());
    gameState_ = GameState::Revealed;
    OnGameStateChanged.Invoke(GameState::Revealed);
}

void GamePlayManager::SubmitLevelRating(LevelRating rating) {
    const auto level = currentLevelData();
    if (!level) {
        engine::Log::Warning("SubmitLevelRating called without current level.");
        return;
    }
    if (levelRated_) {
        engine::Log::Warning("Level has already been rated.");
        return;
    }
    trackingManager_->SubmitLevelRating(level->Id(), rating);
    levelRated_ = true;
}

bool GamePlayManager::NextLevel() {
    if (gameState_ == GameState::Playing) {
        engine::Log::Warning("Can only go to next level when current level is Win or Revealed or Failed.");
        return false;
    }
    LoadNextLevel();
    return true;
}

void GamePlayManager::LoadNextLevel() {
    auto* catalogue = ImageLevelManager::Instance();
    if (catalogue && catalogue->LoadNextLevel()) {
        ResetLevel();
        return;
    }
    OnContentEnded.Invoke(catalogue && catalogue->IsTestMode());
}

bool GamePlayManager::NeedPresentRevealAd() const { return currentLevelData() && needAd(); }

bool GamePlayManager::OfferRevealAd() {
    if (!NeedPresentRevealAd()) return false;
    trackingManager_->PresentAd(LevelIdText(*currentLevelData()), RewardAdType::Reveal);
    return true;
}

void GamePlayManager::StartRevealAd() {
    if (const auto level = currentLevelData()) trackingManager_->StartAd(LevelIdText(*level), RewardAdType::Reveal);
}

bool GamePlayManager::NeedPresentHintAd() const {
    const auto level = currentLevelData();
    if (!level || !needAd()) return false;
    auto* progress = UserProgressManager::Instance();
    return !(progress && progress->HasUnlockedHint(level->Id()));
}

bool GamePlayManager::OfferHintAd() {
    if (!NeedPresentHintAd()) return false;
    trackingManager_->PresentAd(LevelIdText(*currentLevelData()), RewardAdType::Hint);
    return true;
}

void GamePlayManager::StartHintAd() {
    if (const auto level = currentLevelData()) trackingManager_->StartAd(LevelIdText(*level), RewardAdType::Hint);
}

void GamePlayManager::UnlockHint() {
    const auto level = currentLevelData();
    if (!level) return;
    if (auto* progress = UserProgressManager::Instance()) progress->MarkHintAsUnlocked(level->Id());
    trackingManager_->GetAdReward(LevelIdText(*level), RewardAdType::Hint);
}

}  // namespace game
