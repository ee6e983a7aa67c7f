/*
 * Keeps the level selection and the picture loads in step. SetCategory builds the map from id to
 * position that stepping, jumping and paging rely on; opening a level then moves the selection,
 * waits for its two pictures, starts the next level's and releases the previous level's. Every
 * picture request goes through LoadLevelImagesAsync, so a level's loads are shared until they are
 * unloaded. The current id takes precedence over the current position, which is derived from it
 * again when the two are resolved.
 */
#include "game/Managers/ImageLevelResourceManager.h"

#include <algorithm>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/LubanManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/PictureAsset.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using LevelPicture = ImageLevelResourceManager::LevelPicture;

// The web build's main thread may not wait for a load (a fetched picture needs the page to run).
bool MainThreadMayWait() {
    const auto* store = engine::AssetStore::TryCurrent();
    // Without a store waiting counts as allowed; StartPictureLoad then hands out invalid handles,
    // which AwaitPicture does not wait on.
    return !store || store->MainThreadMayWait();
}

void LogLoadFailure(LevelPicture picture, std::int32_t levelId) {
    if (picture == LevelPicture::Ref) engine::Log::Error("Failed to load reference image for level {0}", levelId);
    else engine::Log::Error("Failed to load puzzle image for level {0}", levelId);
}

engine::AssetHandle HandleOf(const ImageLevelAssetHandle& handles, LevelPicture picture) {
    return picture == LevelPicture::Ref ? handles.RefImageHandle() : handles.PuzzleImageHandle();
}

// Waits for one of the level's two loads, within PictureWaitLimit, where the main thread may; its
// picture, or nullptr (the level shows its placeholder) with the failure logged once while the level's
// loads are kept (unlogged while a load it may not wait for is still under way).
ImageLevelResourceManager::PicturePtr AwaitPicture(const ImageLevelAssetHandle& handles, LevelPicture picture,
                                                   std::int32_t levelId, ImageLevelResourceManager::LoggedFailures& logged) {
    const engine::AssetHandle handle = HandleOf(handles, picture);
    const bool mayWait = MainThreadMayWait();
    // The limit of 10000 ms is converted for the message and appears as 10 s. A timeout does not
    // return here: the result is still read below and decides what the caller gets.
    if (mayWait && handle.IsValid() && !handle.WaitForCompletion(ImageLevelResourceManager::PictureWaitLimit))
        engine::Log::Error("A picture of level {0} did not load within {1} s", levelId,
                           std::chrono::duration_cast<std::chrono::seconds>(ImageLevelResourceManager::PictureWaitLimit).count());
    auto result = handle.Result<engine::Picture>();
    // The insertion comes last in the condition, so a picture is recorded only when its failure is
    // really to be logged. The second element is true only for a new entry, which silences later
    // waits for the same picture.
    if (!result && (mayWait || handle.IsDone()) && logged.emplace(levelId, picture).second) LogLoadFailure(picture, levelId);
    return result;
}

void WaitForLevelImages(std::int32_t levelId, const ImageLevelAssetHandle& handles,
                        ImageLevelResourceManager::LoggedFailures& logged) {
    // The waits follow one another, each with its own limit, so two stuck pictures can hold the
    // level for 10 + 10 = 20 s. Both loads are already under way, so the second goes on during the
    // first wait.
    AwaitPicture(handles, LevelPicture::Ref, levelId, logged);
    AwaitPicture(handles, LevelPicture::Puzzle, levelId, logged);
}

engine::AssetHandle StartPictureLoad(const std::string& address) {
    auto* store = engine::AssetStore::TryCurrent();
    // Without a store the caller gets an empty handle, which is cached like any other.
    return store ? store->LoadAssetAsync<engine::Picture>(address) : engine::AssetHandle();
}

}  // namespace

// Resets the whole selection, so a level must be opened afterwards before there is a current one.
// Cached pictures are not touched. Null is accepted and leaves an empty name and an empty map.
void ImageLevelResourceManager::SetCategory(std::shared_ptr<ImageLevelCategory> category) {
    currentCategory_ = std::move(category);
    categoryName_ = currentCategory_ ? currentCategory_->CategoryName : std::string();
    currentLevelId_.reset();
    currentLevelIndex_ = -1;
    _levelIndexById_.clear();
    if (!currentCategory_) return;
    const auto& ids = currentCategory_->LevelIds;
    // Later positions overwrite earlier ones: ids 5, 7, 5 map 5 to 2 and 7 to 1.
    for (std::size_t i = 0; i < ids.size(); ++i) _levelIndexById_[ids[i]] = static_cast<std::int32_t>(i);
}

bool ImageLevelResourceManager::TryGetLevelIndexById(std::int32_t levelId, std::int32_t& index) const {
    auto it = _levelIndexById_.find(levelId);
    // index is left unwritten when the id is unknown, so callers must test the answer before they
    // use it.
    if (it == _levelIndexById_.end()) return false;
    index = it->second;
    return true;
}

bool ImageLevelResourceManager::InCategory(std::int32_t index) const {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    return currentCategory_ && index >= 0 && static_cast<std::size_t>(index) < currentCategory_->LevelIds.size();
}

std::int32_t ImageLevelResourceManager::LevelIdAt(std::int32_t index) const {
    return InCategory(index) ? currentCategory_->LevelIds[static_cast<std::size_t>(index)] : -1;
}

bool ImageLevelResourceManager::TryResolveCurrentIndex(std::int32_t& currentIndex) {
    currentIndex = -1;
    if (!HasLevels()) return false;
    // When an id is set it decides and the stored position is corrected to match. An id outside
    // the category fails without falling back to the stored position, which is left as it was.
    if (currentLevelId_) {
        std::int32_t index;
        if (TryGetLevelIndexById(*currentLevelId_, index)) {
            currentIndex = currentLevelIndex_ = index;
            return true;
        }
        engine::Log::Warning("Current level ID {0} not found in current category '{1}'.", *currentLevelId_,
                             currentCategory_->CategoryName);
        return false;
    }
    // Reached when only a position is set. Its id is stored as well, so later calls take the
    // branch above.
    if (!InCategory(currentLevelIndex_)) return false;
    currentIndex = currentLevelIndex_;
    currentLevelId_ = LevelIdAt(currentIndex);
    return true;
}

bool ImageLevelResourceManager::TryGetCurrentLevelIds(std::int32_t& currentLevelId, std::int32_t& nextLevelId) {
    currentLevelId = nextLevelId = -1;
    std::int32_t index;
    if (!TryResolveCurrentIndex(index)) return false;
    currentLevelId = LevelIdAt(index);
    // On the last level index + 1 lies outside the category, so the next id is -1 while the call
    // still succeeds.
    nextLevelId = LevelIdAt(index + 1);
    return true;
}

bool ImageLevelResourceManager::TryGetNextLevelIds(std::int32_t& nextLevelId, std::int32_t& levelAfterNext) {
    nextLevelId = levelAfterNext = -1;
    std::int32_t index;
    // Unlike TryGetCurrentLevelIds, this fails on the last level, since there is no next level to
    // report. On the last but one it succeeds with levelAfterNext at -1.
    if (!TryResolveCurrentIndex(index) || !InCategory(index + 1)) return false;
    nextLevelId = LevelIdAt(index + 1);
    levelAfterNext = LevelIdAt(index + 2);
    return true;
}

// ---- Levels ----

std::shared_ptr<const ImageLevelData> ImageLevelResourceManager::CurrentLevel() const {
    // The lookup goes by id and not through the category, so a level opened by LoadLevel from
    // outside the category still has a record.
    if (currentLevelId_) {
        auto* tables = LubanManager::Instance();
        return tables ? tables->GetLevelDataById(*currentLevelId_) : nullptr;
    }
    // Bounded by Levels and not by LevelIds, because Levels is the list indexed below.
    if (!HasLevels() || currentLevelIndex_ < 0 ||
        static_cast<std::size_t>(currentLevelIndex_) >= currentCategory_->Levels.size())
        return nullptr;
    return currentCategory_->Levels[static_cast<std::size_t>(currentLevelIndex_)];
}

std::optional<std::int32_t> ImageLevelResourceManager::CurrentLevelRecordId() const {
    const auto level = CurrentLevel();
    // Taken from the record, so a current id without a record in the tables gives nothing, and the
    // opening methods then have no previous level to release.
    return level ? std::optional<std::int32_t>(level->Id()) : std::nullopt;
}

bool ImageLevelResourceManager::IsTestMode() const {
    if (!currentCategory_) return false;
    auto* tables = LubanManager::Instance();
    // Compares the pointers: a different category object with equal content is not the test
    // category.
    return tables && currentCategory_ == tables->TestCategory();
}

bool ImageLevelResourceManager::LoadLevelByIndex(std::int32_t index) {
    // Checked before any state changes, so a refused index leaves selection and pictures as they
    // were.
    if (!HasLevels() || !InCategory(index)) {
        engine::Log::Warning("No levels available in current category.");
        return false;
    }
    // Re-opening the current position or stepping back by one keeps the old level's pictures: they
    // are the new level's or its successor's.
    std::optional<std::int32_t> previous;
    // Must be read before the selection moves, as CurrentLevelRecordId follows it. From position
    // 4, a move to 5 or to 2 notes the old level for release; a move to 4 or to 3 does not.
    if (index != currentLevelIndex_ && currentLevelIndex_ != index + 1) previous = CurrentLevelRecordId();
    const std::int32_t levelId = LevelIdAt(index);
    currentLevelIndex_ = index;
    currentLevelId_ = levelId;
    // The opened level comes first and is waited for; the next one is only started after that. On
    // a step forward these loads are normally the ones preloaded by the previous opening.
    LoadLevelResources(levelId);
    if (InCategory(index + 1)) PreloadLevelImages(LevelIdAt(index + 1));
    if (previous) UnloadLevelImages(*previous);
    return true;
}

void ImageLevelResourceManager::LoadLevel(std::int32_t levelId) {
    std::int32_t index;
    // The lookup stands first because it fills index; for an unknown id the second test is skipped
    // and no next level is preloaded.
    const bool hasNext = TryGetLevelIndexById(levelId, index) && InCategory(index + 1);
    LoadLevel(levelId, hasNext ? LevelIdAt(index + 1) : -1, std::nullopt);
}

void ImageLevelResourceManager::LoadLevel(std::int32_t levelId, std::int32_t nextLevelId,
                                          const std::optional<std::string>& categoryName) {
    const std::optional<std::int32_t> previous = CurrentLevelRecordId();
    // Replaces only the name. The selected category and its id map stay, so positions still refer
    // to that category.
    if (categoryName) categoryName_ = *categoryName;
    currentLevelId_ = levelId;
    std::int32_t index;
    // A level outside the category is opened all the same, with position -1.
    currentLevelIndex_ = TryGetLevelIndexById(levelId, index) ? index : -1;
    LoadLevelResources(levelId);
    PreloadLevelImages(nextLevelId);
    // Compared by id here, since the caller names the next level freely: going from level 7 to 6
    // with 7 as next keeps the pictures of 7.
    if (previous && *previous != levelId && *previous != nextLevelId) UnloadLevelImages(*previous);
}

bool ImageLevelResourceManager::TryJumpToLevel(std::int32_t levelId) {
    std::int32_t index;
    // An id that occurs more than once opens at its last position, the one the map holds.
    if (TryGetLevelIndexById(levelId, index)) return LoadLevelByIndex(index);
    engine::Log::Warning("Cannot jump to level. Level ID {0} not found in current category '{1}'.", levelId,
                         currentCategory_ ? currentCategory_->CategoryName : std::string());
    return false;
}

std::int32_t ImageLevelResourceManager::GetCategoryPageCount() const {
    const std::int32_t count = currentCategory_ ? static_cast<std::int32_t>(currentCategory_->LevelIds.size()) : 0;
    // Rounds up with integer division: 12 levels give 17 / 6 = 2 pages, 13 give 18 / 6 = 3.
    return count > 0 ? (count + LevelSelectPageSize - 1) / LevelSelectPageSize : 0;
}

std::int32_t ImageLevelResourceManager::GetCurrentLevelPageIndex() {
    std::int32_t index;
    // Pages count from 0: position 5 is on page 0, position 6 on page 1.
    return TryResolveCurrentIndex(index) ? index / LevelSelectPageSize : 0;
}

bool ImageLevelResourceManager::TryGetPageData(std::int32_t pageIndex, PageItems& pageItems) {
    pageItems = PageItems();
    if (!HasLevels()) return false;
    const std::int32_t pageCount = GetCategoryPageCount();
    if (pageIndex < 0 || pageIndex >= pageCount) {
        engine::Log::Warning("Invalid page index {0}. Total pages: {1}.", pageIndex, pageCount);
        return false;
    }
    const auto count = static_cast<std::int32_t>(currentCategory_->LevelIds.size());
    const std::int32_t first = pageIndex * LevelSelectPageSize;
    // The last page may be short: with 14 levels, page 2 starts at 12 and ends at min(18, 14), so
    // it holds positions 12 and 13.
    for (std::int32_t position = first; position < std::min(first + LevelSelectPageSize, count); ++position) {
        const std::int32_t levelId = LevelIdAt(position);
        LoadLevelImagesAsync(levelId);
        // A level without a record is left out, so an entry's place in pageItems need not equal
        // its offset on the page. Its picture loads have been started even so.
        if (auto record = GetLevelDataByIndex(position, levelId)) pageItems.push_back(std::move(record));
    }
    return true;
}

std::shared_ptr<const ImageLevelData> ImageLevelResourceManager::GetLevelDataByIndex(std::int32_t levelIndex,
                                                                                     std::int32_t fallbackLevelId) const {
    // The category's own record is preferred; the id is looked up in the tables only when Levels
    // does not reach this position.
    if (currentCategory_ && levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < currentCategory_->Levels.size())
        return currentCategory_->Levels[static_cast<std::size_t>(levelIndex)];
    auto* tables = LubanManager::Instance();
    return tables ? tables->GetLevelDataById(fallbackLevelId) : nullptr;
}

// ---- Pictures ----

ImageLevelAssetHandle ImageLevelResourceManager::LoadLevelImagesAsync(std::int32_t levelId) {
    // Failed loads stay cached and are handed out again as they are; PictureLoad is the one that
    // restarts them. Ids are not checked here, so callers that may hold -1 have to filter it
    // first.
    if (auto cached = _levelImageHandles_.find(levelId); cached != _levelImageHandles_.end()) return cached->second;
    engine::AssetHandle ref = StartPictureLoad(ContentLabels::GetImageLevelRefName(levelId));
    engine::AssetHandle puzzle = StartPictureLoad(ContentLabels::GetImageLevelPuzzleName(levelId));
    return _levelImageHandles_.emplace(levelId, ImageLevelAssetHandle(std::move(ref), std::move(puzzle))).first->second;
}

engine::AssetHandle ImageLevelResourceManager::PictureLoad(std::int32_t levelId, LevelPicture picture) {
    if (levelId < 0) return {};
    // A copy of the cached pair, so the other picture's handle is still at hand when the entry is
    // replaced below.
    const ImageLevelAssetHandle handles = LoadLevelImagesAsync(levelId);
    engine::AssetHandle load = HandleOf(handles, picture);
    // A load still under way is returned too, so asking repeatedly does not start it twice.
    if (!load.IsDone() || load.Succeeded()) return load;
    // A failed load is started again (the other picture's load is kept as it is).
    load.Release();
    load = StartPictureLoad(picture == LevelPicture::Ref ? ContentLabels::GetImageLevelRefName(levelId)
                                                         : ContentLabels::GetImageLevelPuzzleName(levelId));
    // The cache entry must be replaced as a whole, or later calls would keep getting the load
    // released above. The logged failures are not cleared, so a picture already reported stays
    // silent if the retry fails too.
    _levelImageHandles_.insert_or_assign(
        levelId, picture == LevelPicture::Ref ? ImageLevelAssetHandle(load, handles.PuzzleImageHandle())
                                              : ImageLevelAssetHandle(handles.RefImageHandle(), load));
    return load;
}

void ImageLevelResourceManager::LoadLevelResources(std::int32_t levelId) {
    WaitForLevelImages(levelId, LoadLevelImagesAsync(levelId), loggedFailures_);
}

void ImageLevelResourceManager::PreloadLevelImages(std::int32_t levelId) {
    // The id test matters because callers pass -1 for "no next level".
    if (levelId >= 0 && !_levelImageHandles_.contains(levelId)) LoadLevelImagesAsync(levelId);
}

ImageLevelResourceManager::PicturePtr ImageLevelResourceManager::GetLevelRefImageSync(std::int32_t levelId) {
    // Asking for one picture starts both loads of a level not yet cached, but only this one is
    // waited for.
    return AwaitPicture(LoadLevelImagesAsync(levelId), LevelPicture::Ref, levelId, loggedFailures_);
}

ImageLevelResourceManager::PicturePtr ImageLevelResourceManager::GetLevelPuzzleImageSync(std::int32_t levelId) {
    return AwaitPicture(LoadLevelImagesAsync(levelId), LevelPicture::Puzzle, levelId, loggedFailures_);
}

ImageLevelResourceManager::PicturePtr ImageLevelResourceManager::GetLevelRefImage(std::int32_t levelId) {
    // Negative ids are answered before the cache is reached, so no load or cache entry is made for
    // them.
    return levelId < 0 ? nullptr : GetLevelRefImageSync(levelId);
}

ImageLevelResourceManager::PicturePtr ImageLevelResourceManager::GetLevelPuzzleImage(std::int32_t levelId) {
    return levelId < 0 ? nullptr : GetLevelPuzzleImageSync(levelId);
}

void ImageLevelResourceManager::UnloadLevelImages(std::int32_t levelId) {
    auto cached = _levelImageHandles_.find(levelId);
    if (cached == _levelImageHandles_.end()) return;
    // Released while the iterator is still valid; the erase below ends it. A level that is not
    // cached has already returned above.
    cached->second.Release();
    _levelImageHandles_.erase(cached);
    // Forgotten together with the loads, so that a failure is logged again if the level is loaded
    // anew.
    loggedFailures_.erase({levelId, LevelPicture::Ref});
    loggedFailures_.erase({levelId, LevelPicture::Puzzle});
}

void ImageLevelResourceManager::UnloadAllLevelImages() {
    // Each pair is released explicitly before the map is emptied. The selection stays, so the
    // current level is still known and a later picture request starts its loads afresh.
    for (auto& [levelId, handles] : _levelImageHandles_) handles.Release();
    _levelImageHandles_.clear();
    loggedFailures_.clear();
}

}  // namespace game
