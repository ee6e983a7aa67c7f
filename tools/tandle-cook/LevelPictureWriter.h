#pragma once
// LevelPictureWriter: cooks the two pictures of one level (its "ref_picture" and "puzzle_picture"
// compositions) into PNG files named by the level's picture addresses.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "PictureRenderer.h"

namespace cook {

struct LevelPictureFiles {
    std::string refAddress;          // img_level_00007_ref
    std::string puzzleAddress;       // img_level_00007_puzzle
    std::filesystem::path refFile;   // <folder>/img_level_00007_ref.png
    std::filesystem::path puzzleFile;
};

class LevelPictureWriter {
public:
    explicit LevelPictureWriter(const PictureRenderer& renderer) : renderer_(renderer) {}

    // Parses and draws both compositions of the level source `level` (read from `sourceFile`) into
    // `folder`. Throws PictureCompositionError naming the file and field of a bad composition.
    LevelPictureFiles Write(int levelId, const nlohmann::json& level, const std::string& sourceFile,
                            const std::filesystem::path& folder) const;

private:
    const PictureRenderer& renderer_;
};

}  // namespace cook
