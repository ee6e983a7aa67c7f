/*
 * Turns a category file into a CategorySource, or into nothing when a field or a level id is
 * unusable.
 */
#include "CategorySource.h"

#include <fmt/format.h>

std::optional<CategorySource> CategorySource::FromFile(SourceFile file, CookDiagnostics& diagnostics) {
    using Type = nlohmann::json::value_t;
    CategorySource category;
    const auto* name = file.Field("name", Type::string, diagnostics);
    const auto* sortOrder = file.Field("sort_order", Type::number_integer, diagnostics);
    const auto* levels = file.Field("levels", Type::array, diagnostics);
    // Tested after all three lookups, so one missing field does not keep the others from being
    // looked at.
    if (!name || !sortOrder || !levels) return std::nullopt;
    category.name = name->get<std::string>();
    category.sortOrder = sortOrder->get<std::int64_t>();
    bool ok = true;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        if ((*levels)[i].is_number_integer()) {
            category.levels.push_back((*levels)[i].get<std::int64_t>());
        } else {
            diagnostics.Error(file.path, file.LineOf("levels"), fmt::format("levels[{}] must be a level id", i));
            ok = false;
        }
    }
    // Moved last, because the loop above still needs the file for its path and line numbers.
    category.source = std::move(file);
    if (!ok) return std::nullopt;
    return category;
}
