#include "Managers/ImageLevelManager.h"

std::int32_t ImageLevelManager::GetCurrentLevelId(std::int32_t& nextLevelId) {
    std::int32_t current;
    _resourceManager->TryGetCurrentLevelIds(current, nextLevelId);
    return current;
}

std::int32_t ImageLevelManager::GetNextLevelId(std::int32_t& levelAfterNext) {
    std::int32_t next;
    _resourceManager->TryGetNextLevelIds(next, levelAfterNext);
    return next;
}
