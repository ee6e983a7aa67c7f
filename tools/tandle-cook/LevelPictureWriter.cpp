/*
 * Writes a level's two pictures as PNG files into a folder and returns their addresses and paths.
 * Both compositions are taken from the level's JSON and parsed before the folder is touched, and
 * each file is named after its address.
 */
#include "LevelPictureWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "PictureCompositionError.h"

namespace cook {

namespace {

std::string PictureAddress(int levelId, std::string_view suffix) {
    return fmt::format("img_level_{:05}_{}", levelId, suffix);
}

// Returns a reference into `level`, which must stay alive while it is used. A missing field, or a
// level that is not an object, is reported with the source file and field name, which the JSON
// library's own exception would not give.
const nlohmann::json& CompositionField(const nlohmann::json& level, const std::string& sourceFile,
                                       const std::string& field) {
    if (!level.is_object() || !level.contains(field))
        throw PictureCompositionError(fmt::format("{}: {}: is missing", sourceFile, field));
    return level.at(field);
}

}  // namespace

LevelPictureFiles LevelPictureWriter::Write(int levelId, const nlohmann::json& level, const std::string& sourceFile,
                                            const std::filesystem::path& folder) const {
    // Both compositions are checked before anything is drawn, so a bad level leaves no half pair.
    const PictureComposition ref =
        PictureComposition::FromJson(CompositionField(level, sourceFile, "ref_picture"), sourceFile, "ref_picture");
    const PictureComposition puzzle = PictureComposition::FromJson(
        CompositionField(level, sourceFile, "puzzle_picture"), sourceFile, "puzzle_picture");
    // The two paths start empty and are filled from the addresses, so file name and address cannot
    // differ.
    LevelPictureFiles files{PictureAddress(levelId, "ref"), PictureAddress(levelId, "puzzle"), {}, {}};
    files.refFile = folder / (files.refAddress + ".png");
    files.puzzleFile = folder / (files.puzzleAddress + ".png");
    // An existing folder is accepted; failure to create one throws before either picture is drawn.
    std::filesystem::create_directories(folder);
    renderer_.WritePng(ref, files.refFile);
    renderer_.WritePng(puzzle, files.puzzleFile);
    return files;
}

}  // namespace cook
