#pragma once
// ImageLevelCategoryDefinitions: the name and sort order of the two category objects, supplied with
// the content (content/categories/*.json) and cooked into one small JSON asset:
//   { "main": { "name": "Main", "sort_order": 0 }, "test": { "name": "DailyTest", "sort_order": 1 } }
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ImageLevelCategoryDefinitions {
    static constexpr const char* Address = "ImageLevelCategories";
    static constexpr const char* File = "Categories/categories.json";

    struct Definition {
        std::string name;
        std::int32_t sortOrder = 0;
    };
    Definition main;
    Definition test;

    static std::optional<ImageLevelCategoryDefinitions> Parse(std::string_view json, std::string& error);
    std::string ToJson() const;
};

}  // namespace game
