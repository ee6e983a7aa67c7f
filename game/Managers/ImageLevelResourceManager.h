#pragma once
// ImageLevelResourceManager: the catalogue's state, owned by ImageLevelManager: the selection (the
// chosen category, the current position in it and the current level id), the level stepping and
// paging built on it, and the picture cache, which holds the two picture loads of each level whose
// pictures may be shown (normally the current and the next level) until it releases them.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/DataTypes/ImageLevelAssetHandle.h"
#include "game/DataTypes/ImageLevelCategory.h"
#include "engine/assets/Picture.h"

namespace game {

class ImageLevelResourceManager {
public:
    // The longest a level waits for one of its pictures (a worker stuck on a damaged file must not
    // freeze the game); past it the level shows its placeholder.
    static constexpr std::chrono::milliseconds PictureWaitLimit{10000};

    const std::shared_ptr<ImageLevelCategory>& CurrentCategory() const { return currentCategory_; }
    const std::string& CategoryName() const { return categoryName_; }
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex_; }
    std::optional<std::int32_t> CurrentLevelId() const { return currentLevelId_; }

    // Selects a category: takes its name, forgets the position and maps each level id to its position
    // (a repeated id keeps its last position).
    void SetCategory(std::shared_ptr<ImageLevelCategory> category);
    // Opening a level sets these.
    void SetCurrentLevelIndex(std::int32_t index) { currentLevelIndex_ = index; }
    void SetCurrentLevelId(std::optional<std::int32_t> levelId) { currentLevelId_ = levelId; }

    bool TryGetLevelIndexById(std::int32_t levelId, std::int32_t& index) const;
    // The current position, made consistent with the current id; warns when the id left the category.
    bool TryResolveCurrentIndex(std::int32_t& currentIndex);
    bool TryGetCurrentLevelIds(std::int32_t& currentLevelId, std::int32_t& nextLevelId);
    bool TryGetNextLevelIds(std::int32_t& nextLevelId, std::int32_t& levelAfterNext);

    // ---- Levels: opening, stepping, paging ----
    static constexpr std::int32_t LevelSelectPageSize = 6;
    using PageItems = std::vector<std::shared_ptr<const ImageLevelData>>;
    using PicturePtr = std::shared_ptr<const engine::Picture>;

    // A fresh record from the tables while a current id is set, else the category's record at the
    // current position, else nullptr.
    std::shared_ptr<const ImageLevelData> CurrentLevel() const;
    bool IsTestMode() const;  // a category is selected and it is the tables' test category
    // Opens the level at a position: waits for its pictures, preloads the next level's and releases
    // the previous level's, unless the move re-opens the current position or steps back by one.
    // Warns and answers false outside the category.
    bool LoadLevelByIndex(std::int32_t index);
    void LoadLevel(std::int32_t levelId);  // preloads the level after it in the category
    void LoadLevel(std::int32_t levelId, std::int32_t nextLevelId, const std::optional<std::string>& categoryName);
    bool TryJumpToLevel(std::int32_t levelId);
    std::int32_t GetCategoryPageCount() const;
    std::int32_t GetCurrentLevelPageIndex();  // 0 when the current position does not resolve
    // The records of one selector page, their pictures' loads started (never waited for: the cards
    // show each picture as it comes). pageItems is emptied first in every case.
    bool TryGetPageData(std::int32_t pageIndex, PageItems& pageItems);
    std::shared_ptr<const ImageLevelData> GetLevelDataByIndex(std::int32_t levelIndex, std::int32_t fallbackLevelId) const;

    // ---- Pictures: the cache of level picture loads, two per level ----
    enum class LevelPicture { Ref,
                              Puzzle };
    // The cached load of one of the level's pictures, started if need be, and started again when the
    // cached one failed (a retry); invalid for ids < 0. Never waits.
    engine::AssetHandle PictureLoad(std::int32_t levelId, LevelPicture picture);
    ImageLevelAssetHandle LoadLevelImagesAsync(std::int32_t levelId);  // the cached loads, or both started
    void LoadLevelResources(std::int32_t levelId);                     // the same, then waits for both (where it may)
    void PreloadLevelImages(std::int32_t levelId);                     // starts them; nothing for ids < 0
    PicturePtr GetLevelRefImageSync(std::int32_t levelId);             // waits; nullptr (logged) on failure
    PicturePtr GetLevelPuzzleImageSync(std::int32_t levelId);
    PicturePtr GetLevelRefImage(std::int32_t levelId);  // nullptr for a negative id
    PicturePtr GetLevelPuzzleImage(std::int32_t levelId);
    void UnloadLevelImages(std::int32_t levelId);  // releases both loads of the level
    void UnloadAllLevelImages();
    const std::map<std::int32_t, ImageLevelAssetHandle>& LevelImageHandles() const { return _levelImageHandles_; }
    // The pictures whose failed load was logged, so that waiting for it again logs nothing more.
    using LoggedFailures = std::set<std::pair<std::int32_t, LevelPicture>>;

private:
    bool HasLevels() const { return currentCategory_ && !currentCategory_->LevelIds.empty(); }
    bool InCategory(std::int32_t index) const;
    std::int32_t LevelIdAt(std::int32_t index) const;          // -1 outside the category
    std::optional<std::int32_t> CurrentLevelRecordId() const;  // the id of CurrentLevel(), if any

    std::shared_ptr<ImageLevelCategory> currentCategory_;
    std::string categoryName_;
    std::int32_t currentLevelIndex_ = -1;
    std::optional<std::int32_t> currentLevelId_;
    std::unordered_map<std::int32_t, std::int32_t> _levelIndexById_;
    std::map<std::int32_t, ImageLevelAssetHandle> _levelImageHandles_;  // the picture cache, by level id
    LoggedFailures loggedFailures_;
};

}  // namespace game
