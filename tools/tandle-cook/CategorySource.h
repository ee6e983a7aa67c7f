#pragma once
// CategorySource: a category file of content/categories/ (main.json, test.json) as read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SourceFile.h"

struct CategorySource {
    SourceFile source;
    std::string name;
    std::int64_t sortOrder = 0;
    std::vector<std::int64_t> levels;

    static std::optional<CategorySource> FromFile(SourceFile file, CookDiagnostics& diagnostics);
};
