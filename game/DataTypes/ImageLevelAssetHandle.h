#pragma once
// ImageLevelAssetHandle: the two picture loads of one level held by the catalogue's picture cache,
// the reference picture's and the puzzle picture's. The cache releases both together.
#include "engine/assets/AssetHandle.h"

namespace game {

class ImageLevelAssetHandle {
public:
    ImageLevelAssetHandle(engine::AssetHandle refImageHandle, engine::AssetHandle puzzleImageHandle)
        : refImageHandle_(std::move(refImageHandle)), puzzleImageHandle_(std::move(puzzleImageHandle)) {}

    // Copies of the handles share their loads: waiting on or releasing a copy acts on the load.
    engine::AssetHandle RefImageHandle() const { return refImageHandle_; }
    engine::AssetHandle PuzzleImageHandle() const { return puzzleImageHandle_; }

    // Releases the reference load, then the puzzle load.
    void Release() {
        refImageHandle_.Release();
        puzzleImageHandle_.Release();
    }

private:
    engine::AssetHandle refImageHandle_;
    engine::AssetHandle puzzleImageHandle_;
};

}  // namespace game
