#pragma once
// LevelPanelUIManger: the reference picture and the puzzle picture with their captions, and the
// level's type label. The pictures show their loads as they come (a message while they load, a retry
// when one failed). The puzzle's caption asks for the answer ("这是 __ __ __ __") while the level is
// played and names it ("这是年年有余") once the level has ended.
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
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Image* refImage = nullptr;
        engine::Image* puzzleImage = nullptr;
        engine::LoadedPicture* refPicture = nullptr;   // shows its load on refImage
        engine::LoadedPicture* puzzlePicture = nullptr;
        engine::Text* refText = nullptr;
        engine::Text* puzzleText = nullptr;
        engine::Text* levelTypeText = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);   // cleared without a level
    void ShowAnswer(const ImageLevelData& level);

private:
    Parts parts_;
};

}  // namespace game
