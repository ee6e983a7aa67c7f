/*
 * Works out where a category resumes and passes the opening of levels to the resource manager.
 * LoadCategory selects the category, asks GetFirstUnplayedLevelIndex for a position and opens it;
 * that position comes from the level in progress if there is one, else from the played levels.
 * PreloadResumeLevel applies the same order of choice to a category that need not be selected, so
 * that its pictures can be loading before LoadCategory is called.
 */
#include "game/Managers/ImageLevelManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/core/Log.h"

namespace game {

std::int32_t ImageLevelManager::GetCurrentLevelId(std::int32_t& nextLevelId) {
    std::int32_t current;
    // The local needs no initial value: the callee writes -1 to both ids before anything can fail.
    _resourceManager_->TryGetCurrentLevelIds(current, nextLevelId);
    return current;
}

std::int32_t ImageLevelManager::GetNextLevelId(std::int32_t& levelAfterNext) {
    std::int32_t next;
    _resourceManager_->TryGetNextLevelIds(next, levelAfterNext);
    return next;
}

engine::Routine ImageLevelManager::LoadCategory(std::shared_ptr<ImageLevelCategory> category) {
    if (!category || category->Levels.empty()) {
        engine::Log::Warning("Category is empty or null.");
        co_return;
    }
    // Must come before the index is computed, since GetFirstUnplayedLevelIndex reads the selected
    // category and its id map.
    _resourceManager_->SetCategory(category);
    // A refused resume position falls back to the category's last level.
    if (!LoadLevelByIndex(GetFirstUnplayedLevelIndex()))
        LoadLevelByIndex(static_cast<std::int32_t>(category->Levels.size()) - 1);
    co_return;
}

bool ImageLevelManager::LoadNextLevel() {
    if (!CurrentCategory()) {
        engine::Log::Warning("Current category is null. Cannot load next level.");
        return false;
    }
    // With a category selected but no position yet the index is -1, so this opens position 0. Past
    // the last level LoadLevelByIndex refuses and the selection stays as it was.
    return LoadLevelByIndex(CurrentLevelIndex() + 1);
}

namespace {

// The last position of the id in the category (a repeated id keeps its last position), or -1.
std::int32_t LastPositionOf(const ImageLevelCategory& category, std::int32_t levelId) {
    const auto& ids = category.LevelIds;
    // The index is tested before it is decremented, so the unsigned counter stops at 0 instead of
    // wrapping round.
    for (std::size_t i = ids.size(); i-- > 0;)
        if (ids[i] == levelId) return static_cast<std::int32_t>(i);
    return -1;
}

// Where the category resumes, a level in progress aside: after its last played level, else at its
// first unplayed level, else at its last level.
std::int32_t AfterThePlayedLevels(const ImageLevelCategory& category, const std::string& name, const UserProgressManager& progress) {
    const auto count = static_cast<std::int32_t>(category.LevelIds.size());
    const std::int32_t last = progress.GetLastPlayedLevelId(name);
    // With ids 10, 11, 12 and 11 played last, lastIndex is 1 and the answer is 2; with 12 played
    // last there is no successor and the answer stays 2. A last id the category does not hold
    // falls through to the search below.
    if (const std::int32_t lastIndex = last == -1 ? -1 : LastPositionOf(category, last); lastIndex >= 0)
        return lastIndex + 1 < count ? lastIndex + 1 : lastIndex;
    for (std::int32_t index = 0; index < count; ++index)
        if (!progress.HasPlayedLevel(category.LevelIds[static_cast<std::size_t>(index)])) return index;
    return count - 1;
}

}  // namespace

std::int32_t ImageLevelManager::GetFirstUnplayedLevelIndex() {
    const auto& category = CurrentCategory();
    if (!category || category->Levels.empty()) return 0;
    auto* progress = UserProgressManager::Instance();
    if (!progress) return 0;
    if (const auto inProgress = InProgressLevelIndex(*progress)) return *inProgress;
    return AfterThePlayedLevels(*category, CurrentCategoryName(), *progress);
}

void ImageLevelManager::PreloadResumeLevel(const std::shared_ptr<ImageLevelCategory>& category) {
    auto* progress = UserProgressManager::Instance();
    if (!category || category->LevelIds.empty() || !progress) return;
    const LevelInProgress kept = progress->InProgressLevel();
    // Searches the given category directly, because the resource manager's id map covers only the
    // selected one. Both resolve a repeated id to its last position, so the two ways agree. An id
    // not found here is passed over without clearing the record.
    std::int32_t index = kept.IsSet() && kept.Category == category->CategoryName ? LastPositionOf(*category, kept.LevelId) : -1;
    if (index < 0) index = AfterThePlayedLevels(*category, category->CategoryName, *progress);
    _resourceManager_->PreloadLevelImages(category->LevelIds[static_cast<std::size_t>(index)]);
}

// A level begun in this category and not ended is where the category resumes. One whose id the
// category no longer holds is set aside with a warning.
std::optional<std::int32_t> ImageLevelManager::InProgressLevelIndex(UserProgressManager& progress) {
    const LevelInProgress kept = progress.InProgressLevel();
    // A level in progress in another category is left in place, to be resumed when that category
    // is opened.
    if (!kept.IsSet() || kept.Category != CurrentCategoryName()) return std::nullopt;
    std::int32_t index = -1;
    if (_resourceManager_->TryGetLevelIndexById(kept.LevelId, index) && index >= 0) return index;
    engine::Log::Warning("The level in progress (id {0}) is no longer in category {1}: it is set aside.", kept.LevelId, kept.Category);
    // Cleared so that the next resume goes straight to the played levels instead of warning again.
    progress.ClearLevelInProgress();
    return std::nullopt;
}

void ImageLevelManager::OnDestroy() {
    PersistentMonoSingleton<ImageLevelManager>::OnDestroy();
    _resourceManager_->UnloadAllLevelImages();
}

}  // namespace game
