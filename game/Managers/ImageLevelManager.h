#pragma once
// ImageLevelManager: the level catalogue the rest of the game calls. It owns the one
// ImageLevelResourceManager and forwards to it; the selection lives for the whole run.
#include <cstdint>
#include <memory>
#include <string>

#include "Base/PersistentMonoSingleton.h"
#include "Managers/ImageLevelResourceManager.h"

class ImageLevelManager : public PersistentMonoSingleton<ImageLevelManager> {
public:
    const std::shared_ptr<ImageLevelCategory>& CurrentCategory() const { return _resourceManager->CurrentCategory(); }
    const std::string& CurrentCategoryName() const { return _resourceManager->CategoryName(); }
    std::int32_t CurrentLevelIndex() const { return _resourceManager->CurrentLevelIndex(); }

    // The current level id and the one after it; -1 and -1 without a resolvable current level.
    std::int32_t GetCurrentLevelId(std::int32_t& nextLevelId);
    // The level after the current one and the one after that; -1 (and -1) without a next level.
    std::int32_t GetNextLevelId(std::int32_t& levelAfterNext);

    ImageLevelResourceManager& ResourceManager() { return *_resourceManager; }

private:
    std::unique_ptr<ImageLevelResourceManager> _resourceManager = std::make_unique<ImageLevelResourceManager>();
};
