#pragma once
// SceneLayout: the portrait canvas the game's scenes are laid out on, in canvas units; the UI system
// scales it to the screen.
#include "engine/core/Vector2.h"

namespace game {

struct SceneLayout {
    static constexpr engine::Vector2 ReferenceResolution{1080, 1920};
};

}  // namespace game
