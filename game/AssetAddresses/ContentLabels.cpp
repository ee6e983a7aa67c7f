/*
 * Builds level picture addresses from one prefix, a padded number and an optional suffix; the Ref
 * and Puzzle names go through GetImageLevelName.
 */
#include "game/AssetAddresses/ContentLabels.h"

#include <cstdlib>

#include <fmt/format.h>

namespace game {

namespace {
// The number with at least five digits, zero-padded after the sign: 42 -> 00042, -42 -> -00042.
std::string FiveDigits(int number) {
    // Widened first, because the magnitude of the lowest int does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(number));
    // The sign is written apart since a width of five would count it, giving -0042 for -42.
    return fmt::format("{0}{1:05d}", number < 0 ? "-" : "", magnitude);
}
}  // namespace

std::string ContentLabels::GetImageLevelLabel(int levelId) {
    return fmt::format("{0}{1}", ImageLevelPrefix, FiveDigits(levelId));
}

std::string ContentLabels::GetImageLevelName(int levelId, std::string_view suffix) {
    // An empty suffix adds no underscore, so the name then equals the label.
    const std::string tail = suffix.empty() ? std::string() : fmt::format("_{0}", suffix);
    return fmt::format("{0}{1}{2}", ImageLevelPrefix, FiveDigits(levelId), tail);
}

std::string ContentLabels::GetImageLevelRefName(int levelId) { return GetImageLevelName(levelId, "ref"); }

std::string ContentLabels::GetImageLevelPuzzleName(int levelId) { return GetImageLevelName(levelId, "puzzle"); }

}  // namespace game
