#include "Managers/ImageLevelManager.h"

#include "DataTypes/ImageLevelData.h"
#include "engine/core/Log.h"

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

bool ImageLevelManager::LoadNextLevel() {
    if (!CurrentCategory()) {
        engine::Log::Warning("Current category is null. Cannot load next level.");
        return false;
    }
    return LoadLevelByIndex(CurrentLevelIndex() + 1);
}

void ImageLevelManager::OnDestroy() {
    PersistentMonoSingleton<ImageLevelManager>::OnDestroy();
    _resourceManager->UnloadAllLevelImages();
}
