// Cook step "categories": the names and sort orders of the main and the test category.
#include "CookStep.h"
#include "DataTypes/ImageLevelCategoryDefinitions.h"

namespace {

ImageLevelCategoryDefinitions::Definition Definition(const std::optional<CategorySource>& category) {
    return category ? ImageLevelCategoryDefinitions::Definition{category->name, static_cast<std::int32_t>(category->sortOrder)}
                    : ImageLevelCategoryDefinitions::Definition{};
}

bool CookCategories(const ContentSet& content, AssetFolderWriter& out) {
    const std::string text = ImageLevelCategoryDefinitions{Definition(content.main), Definition(content.test)}.ToJson();
    return out.WriteAsset({ImageLevelCategoryDefinitions::Address, "categories", ImageLevelCategoryDefinitions::File},
                          {text.begin(), text.end()});
}

const CookStep step{20, "categories", CookCategories};

}  // namespace
