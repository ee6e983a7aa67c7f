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
    engine::Text* levelIdText = nullptr;
    engine::Text* levelAuthorText = nullptr;

    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);   // both empty without a level
};

}  // namespace game
