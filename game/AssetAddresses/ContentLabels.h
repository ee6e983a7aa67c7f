#pragma once
// ContentLabels: asset-store addresses of a level's pictures, formed from the level number
// (written with at least five digits: level 42 -> "img_level_00042").
#include <string>
#include <string_view>

namespace game {

class ContentLabels {
public:
    static constexpr std::string_view ImageLevelPrefix = "img_level_";

    static std::string GetImageLevelLabel(int levelId);                          // img_level_00042
    static std::string GetImageLevelName(int levelId, std::string_view suffix);  // img_level_00042_ref
    static std::string GetImageLevelRefName(int levelId);
    static std::string GetImageLevelPuzzleName(int levelId);
};

}  // namespace game
