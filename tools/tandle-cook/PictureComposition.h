#pragma once
// PictureComposition: a level picture as authored in content/levels/*.json: a background colour and
// layers drawn first to last. Parsing checks every field and names the file and field it rejects.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PictureCompositionColour.h"
#include "PictureCompositionLayer.h"

namespace cook {

struct PictureComposition {
    static constexpr int Width = 1024;  // pixels of every cooked level picture
    static constexpr int Height = 768;
    // Layers a picture may have: the levels use a dozen at most, and each layer costs a full draw, so
    // a list of thousands (a slip or a hostile file) is refused before anything is drawn.
    static constexpr std::size_t MaxLayers = 64;

    PictureCompositionColour background;
    std::vector<PictureCompositionLayer> layers;

    // Reads the composition `json`, found at `fieldPath` (e.g. "ref_picture") of `sourceFile`.
    // Throws PictureCompositionError naming the file and the offending field.
    static PictureComposition FromJson(const nlohmann::json& json, const std::string& sourceFile,
                                       const std::string& fieldPath);
};

}  // namespace cook
