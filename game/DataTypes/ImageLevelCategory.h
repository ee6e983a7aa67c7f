#pragma once
// ImageLevelCategory: one category of levels (the main category or the daily test category). The two
// objects come with the content (their name and sort order, ImageLevelCategoryDefinitions); the
// configuration tables fill their level lists at start-up. Categories are compared by identity.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ImageLevelData;

class ImageLevelCategory {
public:
    std::int32_t SortOrder = 0;                                 // supplied with the content; read by no code
    std::string CategoryName;                                   // the save key and analytics source of its levels
    std::vector<std::int32_t> LevelIds;                         // in play order
    std::vector<std::shared_ptr<const ImageLevelData>> Levels;  // same length and order as LevelIds
};

}  // namespace game
