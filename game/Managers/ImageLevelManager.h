#pragma once
// ImageLevelManager: the level catalogue the rest of the game calls. It owns the one
// ImageLevelResourceManager and forwards to it; the selection lives for the whole run, the level
// pictures until the gameplay scene closes (UnloadAllLevelImages) or the catalogue is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/Managers/ImageLevelResourceManager.h"
#include "engine/core/Coroutine.h"

namespace game {

class UserProgressManager;

class ImageLevelManager : public PersistentMonoSingleton<ImageLevelManager> {
public:
    const std::shared_ptr<ImageLevelCategory>& CurrentCategory() const { return _resourceManager_->CurrentCategory(); }
    const std::string& CurrentCategoryName() const { return _resourceManager_->CategoryName(); }
    std::int32_t CurrentLevelIndex() const { return _resourceManager_->CurrentLevelIndex(); }

    // The current level id and the one after it; -1 and -1 without a resolvable current level.
    std::int32_t GetCurrentLevelId(std::int32_t& nextLevelId);
    // The level after the current one and the one after that; -1 (and -1) without a next level.
    std::int32_t GetNextLevelId(std::int32_t& levelAfterNext);

    ImageLevelResourceManager& ResourceManager() { return *_resourceManager_; }

    // ---- Opening and stepping (forwarded unless noted) ----
    // Selects the category and opens the level to resume at; all in the routine's first step.
    engine::Routine LoadCategory(std::shared_ptr<ImageLevelCategory> category);
    std::shared_ptr<const ImageLevelData> CurrentLevel() const { return _resourceManager_->CurrentLevel(); }
    bool IsTestMode() const { return _resourceManager_->IsTestMode(); }
    // Opens the next position; no wrap-around: false (warning) after the last level or without a category.
    bool LoadNextLevel();
    bool LoadLevelByIndex(std::int32_t index) { return _resourceManager_->LoadLevelByIndex(index); }
    void LoadLevel(std::int32_t levelId) { _resourceManager_->LoadLevel(levelId); }
    void LoadLevel(std::int32_t levelId, std::int32_t nextLevelId, const std::optional<std::string>& categoryName) {
        _resourceManager_->LoadLevel(levelId, nextLevelId, categoryName);
    }
    bool TryJumpToLevel(std::int32_t levelId) { return _resourceManager_->TryJumpToLevel(levelId); }
    // Where to resume: the category's level in progress, else after its last played level, else its
    // first unplayed level, else its last level (computed here from the progress service).
    std::int32_t GetFirstUnplayedLevelIndex();
    // Starts the loads of the pictures of the level the category would resume at, changing no
    // selection, so that opening it finds them decoded. They are held as any level's are: until the
    // gameplay scene closes.
    void PreloadResumeLevel(const std::shared_ptr<ImageLevelCategory>& category);

    // ---- Paging and pictures (forwarded) ----
    std::int32_t GetCategoryPageCount() const { return _resourceManager_->GetCategoryPageCount(); }
    std::int32_t GetCurrentLevelPageIndex() { return _resourceManager_->GetCurrentLevelPageIndex(); }
    bool TryGetPageData(std::int32_t pageIndex, ImageLevelResourceManager::PageItems& pageItems) {
        return _resourceManager_->TryGetPageData(pageIndex, pageItems);
    }
    ImageLevelResourceManager::PicturePtr GetLevelRefImage(std::int32_t levelId) {
        return _resourceManager_->GetLevelRefImage(levelId);
    }
    ImageLevelResourceManager::PicturePtr GetLevelPuzzleImage(std::int32_t levelId) {
        return _resourceManager_->GetLevelPuzzleImage(levelId);
    }
    engine::AssetHandle PictureLoad(std::int32_t levelId, ImageLevelResourceManager::LevelPicture picture) {
        return _resourceManager_->PictureLoad(levelId, picture);
    }
    void UnloadAllLevelImages() { _resourceManager_->UnloadAllLevelImages(); }
    // A level's two pictures by its id (loaded and waited for if needed); nullptr when the catalogue
    // does not exist or the application is quitting. Asking never creates the catalogue.
    static ImageLevelResourceManager::PicturePtr RefImageOf(std::int32_t levelId) {
        return IsInitialized() ? Instance()->GetLevelRefImage(levelId) : nullptr;
    }
    static ImageLevelResourceManager::PicturePtr PuzzleImageOf(std::int32_t levelId) {
        return IsInitialized() ? Instance()->GetLevelPuzzleImage(levelId) : nullptr;
    }
    // The loads of those pictures for a LoadedPicture, which never waits: each call gives the
    // catalogue's load, started again when it failed; an invalid load without the catalogue.
    static std::function<engine::AssetHandle()> PictureLoaderOf(std::int32_t levelId,
                                                                ImageLevelResourceManager::LevelPicture picture) {
        return [levelId, picture] { return IsInitialized() ? Instance()->PictureLoad(levelId, picture) : engine::AssetHandle(); };
    }

protected:
    void OnDestroy() override;  // releases every held picture

private:
    std::optional<std::int32_t> InProgressLevelIndex(UserProgressManager& progress);

    std::unique_ptr<ImageLevelResourceManager> _resourceManager_ = std::make_unique<ImageLevelResourceManager>();
};

}  // namespace game
