/*
 * Compares whole path components, so "a/../b" is refused while "a..b" passes, as does an empty
 * path.
 */
#include "engine/assets/RelativePath.h"

#include <filesystem>

namespace engine {

bool StaysInsideFolder(const std::string& relative) {
    const std::filesystem::path p(relative);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace engine
