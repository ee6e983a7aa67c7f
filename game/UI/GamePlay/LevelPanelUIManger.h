#pragma once
// LevelPanelUIManger: the reference picture and the puzzle picture with their captions, and the
// level's type label. The pictures show their loads as they come (a message while they load, a retry
// when one failed).
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Image;
class LoadedPicture;
class Text;
}  // namespace engine

namespace game {

class ImageLevelData;

class LevelPanelUIManger : public engine::Component {
public:
    engine::Image* refImage = nullptr;
    engine::Image* puzzleImage = nullptr;
    engine::LoadedPicture* refPicture = nullptr;
    engine::LoadedPicture* puzzlePicture = nullptr;
    engine::Text* refText = nullptr;
    engine::Text* puzzleText = nullptr;
    engine::Text* levelTypeText = nullptr;

    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);   // cleared without a level
};

}  // namespace game
