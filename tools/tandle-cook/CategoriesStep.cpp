// Cook step "categories": the names and sort orders of the main and the test category.
#include "CookStep.h"
#include "game/DataTypes/ImageLevelCategoryDefinitions.h"

namespace {

// An absent category becomes a default Definition, so the JSON can be built without it. The sort
// order is narrowed from 64 to 32 bits.
game::ImageLevelCategoryDefinitions::Definition Definition(const std::optional<CategorySource>& category) {
    return category ? game::ImageLevelCategoryDefinitions::Definition{category->name, static_cast<std::int32_t>(category->sortOrder)}
                    : game::ImageLevelCategoryDefinitions::Definition{};
}

// Both categories share one file, and the step succeeds exactly when that file is written.
bool CookCategories(const ContentSet& content, AssetFolderWriter& out) {
    const std::string text = game::ImageLevelCategoryDefinitions{Definition(content.main), Definition(content.test)}.ToJson();
    return out.WriteAsset({game::ImageLevelCategoryDefinitions::Address, "categories", game::ImageLevelCategoryDefinitions::File},
                          {text.begin(), text.end()});
}

const CookStep step{20, "categories", CookCategories};

}  // namespace
