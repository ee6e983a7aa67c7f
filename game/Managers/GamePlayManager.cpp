/*
 * Carries a level from reset to its end: ResetLevel clears or restores the state, SubmitGuess and
 * GetHint change it while Playing, and a win, a failure or a reveal closes it until NextLevel
 * moves the catalogue on. The guesses, hint states and retry count describe one position together
 * and are saved and restored as one record. Members are updated before the matching event is
 * raised, because listeners read them back during the call. The level itself is not stored here
 * but asked of the catalogue each time.
 */
#include "game/Managers/GamePlayManager.h"

#include <algorithm>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GameTrackingManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/Utils/GuessRules.h"
#include "game/Utils/PinyinHelper.h"
#include "engine/core/Log.h"

namespace game {

void GamePlayManager::Awake() {
    MonoSingleton<GamePlayManager>::Awake();
    // An object that is not the accepted instance stops here, so it does not take over the
    // registration with GameManager.
    if (!IsInstance(this)) return;
    if (auto* controller = GameManager::Instance()) controller->RegisterGameManager(this);
    trackingManager_ = GetComponent<GameTrackingManager>();
    // The tracker is added when the object has none, since the methods below use trackingManager_
    // without a null test.
    if (!trackingManager_) trackingManager_ = gameObject()->AddComponent<GameTrackingManager>();
}

void GamePlayManager::Start() {
    MonoSingleton<GamePlayManager>::Start();
    ResetLevel();
}

void GamePlayManager::OnDestroy() {
    // On destruction the other managers are called only if they are initialized, as they may be
    // gone first when the application closes.
    if (GameManager::IsInitialized()) GameManager::Instance()->UnregisterGameManager(this);
    if (ImageLevelManager::IsInitialized()) ImageLevelManager::Instance()->UnloadAllLevelImages();
    MonoSingleton<GamePlayManager>::OnDestroy();
}

std::shared_ptr<const ImageLevelData> GamePlayManager::currentLevelData() const {
    auto* catalogue = ImageLevelManager::Instance();
    // Null without a catalogue or a current level, so callers test it. They hold the shared
    // pointer while they work, which keeps the level data alive for the whole method.
    return catalogue ? catalogue->CurrentLevel() : nullptr;
}

std::string GamePlayManager::LevelIdText(const ImageLevelData& level) { return std::to_string(level.Id()); }

bool GamePlayManager::needAd() const {
    auto* catalogue = ImageLevelManager::Instance();
    // Levels at index 0 to 19 are free and index 20 is the first to need an ad; in test mode no
    // index does.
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
    // Both sizes count UTF-16 code units, so a character outside the basic plane counts as two.
    if (guess.size() != level->Answer().size()) {
        engine::Log::Warning("Guess length does not match answer length.");
        return std::nullopt;
    }
    if (AlreadyGuessed(guess)) {
        engine::Log::Warning("This guess has already been made in this level.");
        return std::nullopt;
    }
    GuessOutcome outcome = PinyinHelper::Judge(guess, level->AnswerWithPinyin());
    // The guess and the known characters are stored before the event, so a listener that reads
    // Guesses() or HintStates() finds this guess included. The retry count and the game state
    // still have their earlier values at that moment.
    guesses_.push_back(outcome);
    if (outcome.IsPartiallyCorrect) MarkKnownCharacters(outcome);
    OnGuessSubmitted.Invoke(outcome);
    if (outcome.IsPartiallyCorrect) OnHintStatesChanged.Invoke();
    // Reported before the state can turn to Win or Failed: the tracker drops its record when the
    // game is finished, and an answer arriving later would only be logged as a warning.
    trackingManager_->SubmitAnswer(guess);
    if (outcome.IsCorrect) {
        // The win is recorded before it is announced, so listeners to the Win state already find
        // it in the progress.
        if (auto* progress = UserProgressManager::Instance()) RecordWin(*progress, level->Id());
        SetGameState(GameState::Win);
    } else {
        // The count must rise before the level is kept, because the record copies it and a restore
        // demands that it equals the number of guesses. After the third wrong guess both are 3.
        SetRetryCount(retryCount_ + 1);
        if (retryCount_ < MaxRetryCount) {
            KeepLevelInProgress();
        } else {
            // The failure is counted and the failed level kept in one write: it comes back failed.
            if (auto* progress = UserProgressManager::Instance()) progress->RecordLevelFailed(InProgressRecord());
            SetGameState(GameState::Failed);
        }
    }
    return outcome;
}

std::string GamePlayManager::CurrentCategoryName() {
    const auto* catalogue = ImageLevelManager::Instance();
    return catalogue ? catalogue->CurrentCategoryName() : std::string();
}

std::optional<std::string> GamePlayManager::GuessRefusal(const std::u16string& guess) const {
    const auto level = currentLevelData();
    // Without a level the answer length is passed as 0. The game state is not considered here;
    // SubmitGuess refuses a guess outside Playing by itself.
    return GuessRules::Refusal(guess, level ? level->Answer().size() : 0, AlreadyGuessed(guess));
}

bool GamePlayManager::AlreadyGuessed(const std::u16string& guess) const {
    // Restored guesses are in this list too, so leaving and reopening a level does not make an
    // earlier guess available again.
    return std::any_of(guesses_.begin(), guesses_.end(), [&guess](const GuessOutcome& made) { return made.Guess == guess; });
}

void GamePlayManager::ShowSampleGuess(const std::u16string& guess) {
    const auto level = currentLevelData();
    if (gameState_ != GameState::Playing || !level || guess.size() != level->Answer().size()) {
        engine::Log::Warning("The sample guess is not shown: no level of its length is being played.");
        return;
    }
    // Only the event is raised. As the sample never enters guesses_, it is neither saved nor part
    // of a board rebuilt from Guesses(), and the same word can still be guessed for real.
    OnGuessSubmitted.Invoke(PinyinHelper::Judge(guess, level->AnswerWithPinyin()));
}

// The statistics count the guesses of a win: the wrong ones so far and this one.
void GamePlayManager::RecordWin(UserProgressManager& progress, int levelId) const {
    auto* catalogue = ImageLevelManager::Instance();
    auto* tables = LubanManager::Instance();
    // A win does not raise retryCount_, hence the + 1: right at the first try gives 0 + 1 = 1,
    // after two wrong guesses 2 + 1 = 3. The day number is 0 when there are no tables.
    progress.RecordLevelWon(levelId, CurrentCategoryName(), retryCount_ + 1, catalogue && catalogue->IsTestMode(), tables ? tables->TodayNumber() : 0);
}

// A partly right guess makes every answer character it has in its own place known.
void GamePlayManager::MarkKnownCharacters(const GuessOutcome& outcome) {
    // Bounded by both lists. Entries are only raised to 2 and never lowered: with states 0, 1, 0,
    // 0 and hits at the first two places the result is 2, 2, 0, 0.
    for (std::size_t i = 0; i < outcome.Characters.size() && i < hintStates_.size(); ++i)
        if (outcome.Characters[i].CharHitResult == GuessResult::Correct) hintStates_[i] = 2;
}

// Used for Win and Failed as they happen in play, with the tracker told after the listeners.
// ResetLevel and RevealAnswerInternal set gameState_ directly, so showing a restored failure or a
// reveal does not report an end of the game again.
void GamePlayManager::SetGameState(GameState newState) {
    gameState_ = newState;
    OnGameStateChanged.Invoke(newState);
    if (newState == GameState::Failed) trackingManager_->LoseGame();
    else if (newState == GameState::Win) trackingManager_->WinGame();
}

void GamePlayManager::SetRetryCount(std::int32_t count) {
    retryCount_ = count;
    // The casts matter: integer division would give 0 for every count below the maximum.
    OnProgressChanged.Invoke(static_cast<float>(count) / static_cast<float>(MaxRetryCount));
}

// The screen rebuilds the board from the guesses and hint states when Playing is announced, so a
// kept level in progress is restored before that; a kept level that had failed then shows as Failed
// (announced, but not reported or counted again).
void GamePlayManager::ResetLevel() {
    const auto level = currentLevelData();
    // Without a level nothing is touched and no event is raised, so the previous state stays as it
    // was.
    if (!level) return;
    levelRated_ = false;
    gameState_ = GameState::Playing;
    guesses_.clear();
    ResetHintState();
    RestoreLevelInProgress(*level);
    OnGameStateChanged.Invoke(GameState::Playing);
    // Restored guesses are all wrong ones, so their number is the number of attempts used: 0 for a
    // fresh level, 2 after two kept guesses.
    SetRetryCount(static_cast<std::int32_t>(guesses_.size()));
    OnHintStatesChanged.Invoke();
    trackingManager_->StartGame();
    if (retryCount_ < MaxRetryCount) return;
    gameState_ = GameState::Failed;
    OnGameStateChanged.Invoke(GameState::Failed);
}

// Takes the kept level in progress when it is this level's and fits it; one that does not fit (the
// level's answer has changed since) is set aside with a warning.
void GamePlayManager::RestoreLevelInProgress(const ImageLevelData& level) {
    auto* progress = UserProgressManager::Instance();
    auto* catalogue = ImageLevelManager::Instance();
    if (!progress || !catalogue) return;
    const LevelInProgress kept = progress->InProgressLevel();
    if (!kept.IsFor(level.Id(), catalogue->CurrentCategoryName())) return;
    const std::vector<std::u16string> guesses = kept.GuessList();
    const std::size_t length = level.Answer().size();
    // For an answer of length 4 with three kept guesses, the record needs four states, each 0 to
    // 2, and a retry count of 3. A guess equal to the answer rules the record out, because such a
    // guess would have won the level. An empty guess list with count 0 fits: it is a level where
    // only hints were taken.
    const bool fits = kept.HintStates.size() == length && kept.RetryCount == static_cast<std::int32_t>(guesses.size()) &&
                      kept.RetryCount <= MaxRetryCount &&
                      std::all_of(kept.HintStates.begin(), kept.HintStates.end(), [](std::uint8_t state) { return state <= 2; }) &&
                      std::all_of(guesses.begin(), guesses.end(), [&level, length](const std::u16string& guess) {
                          return guess.size() == length && GuessRules::IsAllChinese(guess) && guess != level.Answer();
                      });
    if (!fits) {
        engine::Log::Warning("The level in progress kept for level {0} does not fit that level: it is set aside.", level.Id());
        progress->ClearLevelInProgress();
        return;
    }
    // Only the text of the guesses is kept, so each is judged again. The hint states are taken
    // from the record instead, because hints raise them as well and the guesses alone could not
    // give them back.
    for (const std::u16string& guess : guesses) guesses_.push_back(PinyinHelper::Judge(guess, level.AnswerWithPinyin()));
    hintStates_.assign(kept.HintStates.begin(), kept.HintStates.end());
}

LevelInProgress GamePlayManager::InProgressRecord() const {
    const auto level = currentLevelData();
    auto* catalogue = ImageLevelManager::Instance();
    LevelInProgress kept;
    // An unfilled record is returned without a level or catalogue; KeepLevelInProgress tests
    // IsSet() so that it does not overwrite the save with one.
    if (!level || !catalogue) return kept;
    kept.LevelId = level->Id();
    kept.Category = catalogue->CurrentCategoryName();
    std::vector<std::u16string> made;
    for (const GuessOutcome& guess : guesses_) made.push_back(guess.Guess);
    kept.SetGuesses(made);
    // The clamp keeps the narrowing to eight bits from wrapping, and the range 0 to 2 is the one
    // RestoreLevelInProgress accepts.
    for (const std::int32_t state : hintStates_) kept.HintStates.push_back(static_cast<std::uint8_t>(std::clamp(state, 0, 2)));
    kept.RetryCount = retryCount_;
    return kept;
}

void GamePlayManager::KeepLevelInProgress() const {
    const LevelInProgress kept = InProgressRecord();
    if (auto* progress = UserProgressManager::Instance(); progress && kept.IsSet()) progress->SaveLevelInProgress(kept);
}

void GamePlayManager::ResetHintState() {
    hintStates_.clear();
    // One entry for each code unit of the answer. Without a level the list stays empty, and
    // GetHint then refuses every index.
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
    std::int32_t& state = hintStates_[static_cast<std::size_t>(index)];
    // At state 1, stage 0 is refused (0 + 1 <= 1) while stage 1 is accepted and gives 2. At state
    // 0, stage 1 is accepted directly, without the reading first. The test for progress > 1 comes
    // before the sum, which therefore cannot overflow.
    if (progress < 0 || progress > 1 || progress + 1 <= state) {
        engine::Log::Warning(
            "Hint stage {0} at position {1} uncovers nothing: the reading is stage 0, the character stage 1, "
            "and this position is at stage {2}.",
            progress, index, state);
        return false;
    }
    state = progress + 1;
    OnHintStatesChanged.Invoke();
    trackingManager_->GetHint(progress, index);
    // Kept after the state has changed, so the saved record contains this hint.
    KeepLevelInProgress();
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
    shown.IsCorrect = false;  // shown, not guessed
    OnGuessSubmitted.Invoke(shown);
    if (auto* progress = UserProgressManager::Instance()) progress->MarkLevelAsPlayed(level->Id(), CurrentCategoryName());
    // Leaving Failed makes a second RevealAnswer call refuse. The level is marked as played before
    // the listeners hear of the reveal.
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
    // Cleared again by ResetLevel, so a reloaded level can be rated once more.
    levelRated_ = true;
}

bool GamePlayManager::NextLevel() {
    if (gameState_ == GameState::Playing) {
        engine::Log::Warning("Can only go to next level when current level is Win or Revealed or Failed.");
        return false;
    }
    // A failed level left without its answer has ended too (a won or revealed one ended when it was marked played).
    if (auto* progress = UserProgressManager::Instance()) progress->ClearLevelInProgress();
    LoadNextLevel();
    // True means that the level could be left, not that another one followed; the end of the
    // content is told through OnContentEnded.
    return true;
}

void GamePlayManager::LoadNextLevel() {
    auto* catalogue = ImageLevelManager::Instance();
    // The catalogue must advance first, because ResetLevel reads its current level. If it cannot,
    // the finished level keeps its state and only the notice is raised.
    if (catalogue && catalogue->LoadNextLevel()) {
        ResetLevel();
        return;
    }
    OnContentEnded.Invoke(catalogue && catalogue->IsTestMode());
}

bool GamePlayManager::NeedPresentRevealAd() const { return currentLevelData() && needAd(); }

bool GamePlayManager::OfferRevealAd() {
    if (!NeedPresentRevealAd()) return false;
    // The level is used without a null test because NeedPresentRevealAd has just returned false
    // for a missing one.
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
    // Without a progress manager no unlock can be looked up, so the ad is still required.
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
    // Unlocked by level id, which is what NeedPresentHintAd looks up: from here on it finds this
    // level's hints open.
    if (auto* progress = UserProgressManager::Instance()) progress->MarkHintAsUnlocked(level->Id());
    trackingManager_->GetAdReward(LevelIdText(*level), RewardAdType::Hint);
}

}  // namespace game
