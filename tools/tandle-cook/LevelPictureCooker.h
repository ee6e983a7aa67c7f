#pragma once
// LevelPictureCooker: turns the two compositions of one level ("ref_picture", "puzzle_picture") into
// PNG files for the level's two picture addresses.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PictureRenderer.h"

namespace cook {

struct CookedLevelPictures {
    std::string refAddress;     // img_level_00007_ref
    std::string puzzleAddress;  // img_level_00007_puzzle
    std::vector<std::uint8_t> refPng;
    std::vector<std::uint8_t> puzzlePng;
};

class LevelPictureCooker {
public:
    static constexpr const char* RefField = "ref_picture";
    static constexpr const char* PuzzleField = "puzzle_picture";

    explicit LevelPictureCooker(const PictureRenderer& renderer) : renderer_(renderer) {}

    // Both compositions are checked before either is drawn. Throws PictureCompositionError naming
    // `sourceFile` and the field of the first fault.
    CookedLevelPictures Cook(int levelId, const nlohmann::json& refPicture, const nlohmann::json& puzzlePicture,
                             const std::string& sourceFile) const;

private:
    const PictureRenderer& renderer_;
};

}  // namespace cook
