#pragma once
// StartScene: the engine's own first scene, shown when no game scene is asked for.
#include "engine/core/Scene.h"

namespace engine {

struct StartScene {
    static constexpr const char* Name = "Start";
    static void Build(Scene& scene);
};

}  // namespace engine
