#include "Managers/ImageLevelResourceManager.h"

#include "engine/core/Log.h"

void ImageLevelResourceManager::SetCategory(std::shared_ptr<ImageLevelCategory> category) {
    currentCategory_ = std::move(category);
    categoryName_ = currentCategory_ ? currentCategory_->CategoryName : std::string();
    currentLevelId_.reset();
    currentLevelIndex_ = -1;
    _levelIndexById.clear();
    if (!currentCategory_) return;
    const auto& ids = currentCategory_->LevelIds;
    for (std::size_t i = 0; i < ids.size(); ++i) _levelIndexById[ids[i]] = static_cast<std::int32_t>(i);
}

bool ImageLevelResourceManager::TryGetLevelIndexById(std::int32_t levelId, std::int32_t& index) const {
    auto it = _levelIndexById.find(levelId);
    if (it == _levelIndexById.end()) return false;
    index = it->second;
    return true;
}

bool ImageLevelResourceManager::InCategory(std::int32_t index) const {
    return currentCategory_ && index >= 0 && static_cast<std::size_t>(index) < currentCategory_->LevelIds.size();
}

std::int32_t ImageLevelResourceManager::LevelIdAt(std::int32_t index) const {
    return InCategory(index) ? currentCategory_->LevelIds[static_cast<std::size_t>(index)] : -1;
}

bool ImageLevelResourceManager::TryResolveCurrentIndex(std::int32_t& currentIndex) {
    currentIndex = -1;
    if (!HasLevels()) return false;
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
    nextLevelId = LevelIdAt(index + 1);
    return true;
}

bool ImageLevelResourceManager::TryGetNextLevelIds(std::int32_t& nextLevelId, std::int32_t& levelAfterNext) {
    nextLevelId = levelAfterNext = -1;
    std::int32_t index;
    if (!TryResolveCurrentIndex(index) || !InCategory(index + 1)) return false;
    nextLevelId = LevelIdAt(index + 1);
    levelAfterNext = LevelIdAt(index + 2);
    return true;
}
