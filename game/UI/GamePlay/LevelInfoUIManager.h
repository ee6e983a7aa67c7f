#pragma once
// LevelInfoUIManager: the level's identifier and author texts.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ImageLevelData;

class LevelInfoUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Text* levelIdText = nullptr;
        engine::Text* levelAuthorText = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);  // both empty without a level

private:
    Parts parts_;
};

}  // namespace game
