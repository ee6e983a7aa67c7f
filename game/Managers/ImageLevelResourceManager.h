#pragma once
// ImageLevelResourceManager: the catalogue's state, owned by ImageLevelManager. This part is the
// selection: the chosen category, the current position in it and the current level id. The level
// stepping and the picture cache build on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "DataTypes/ImageLevelCategory.h"

class ImageLevelResourceManager {
public:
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

private:
    bool HasLevels() const { return currentCategory_ && !currentCategory_->LevelIds.empty(); }
    bool InCategory(std::int32_t index) const;
    std::int32_t LevelIdAt(std::int32_t index) const;   // -1 outside the category

    std::shared_ptr<ImageLevelCategory> currentCategory_;
    std::string categoryName_;
    std::int32_t currentLevelIndex_ = -1;
    std::optional<std::int32_t> currentLevelId_;
    std::unordered_map<std::int32_t, std::int32_t> _levelIndexById;
};
