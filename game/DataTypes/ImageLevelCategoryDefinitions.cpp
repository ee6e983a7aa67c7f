/*
 * Converts the two category definitions to JSON text and back, with the same key names on both
 * sides so that Parse reads what ToJson writes.
 */
#include "game/DataTypes/ImageLevelCategoryDefinitions.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<ImageLevelCategoryDefinitions> ImageLevelCategoryDefinitions::Parse(std::string_view json, std::string& error) {
    try {
        const auto root = nlohmann::json::parse(json);
        auto read = [&](const char* which) {
            const auto& category = root.at(which);
            return Definition{category.at("name").get<std::string>(), category.at("sort_order").get<std::int32_t>()};
        };
        return ImageLevelCategoryDefinitions{read("main"), read("test")};
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, missing keys and wrongly typed values all arrive here, because the
        // library derives them from one exception class; error is written only in this case.
        error = e.what();
        return std::nullopt;
    }
}

std::string ImageLevelCategoryDefinitions::ToJson() const {
    auto write = [](const Definition& d) { return nlohmann::json{{"name", d.name}, {"sort_order", d.sortOrder}}; };
    return nlohmann::json{{"main", write(main)}, {"test", write(test)}}.dump(2) + "\n";
}

}  // namespace game
