/*
 * Turns a level's two compositions into PNG bytes held in memory, each paired with its address,
 * and writes nothing to disk. The renderer is held by reference and must outlive the cooker.
 */
#include "LevelPictureCooker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace cook {

namespace {

// Five digits is a minimum width: id 123456 with "ref" gives img_level_123456_ref.
std::string PictureAddress(int levelId, std::string_view suffix) {
    return fmt::format("img_level_{:05}_{}", levelId, suffix);
}

}  // namespace

CookedLevelPictures LevelPictureCooker::Cook(int levelId, const nlohmann::json& refPicture,
                                             const nlohmann::json& puzzlePicture, const std::string& sourceFile) const {
    const PictureComposition ref = PictureComposition::FromJson(refPicture, sourceFile, RefField);
    const PictureComposition puzzle = PictureComposition::FromJson(puzzlePicture, sourceFile, PuzzleField);
    return {PictureAddress(levelId, "ref"), PictureAddress(levelId, "puzzle"), renderer_.EncodePng(ref),
            renderer_.EncodePng(puzzle)};
}

}  // namespace cook
