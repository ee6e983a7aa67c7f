#pragma once
// AdPreviewScene: the developer scene "ads" (`--scene ads`), for trying the reward ad service until
// the hint panel and the reveal bar call it: two buttons ask for a Hint or a Reveal video, and a line
// says what the service reported (start, reward, or its error text, which also shows as a toast).
#include "engine/core/Scene.h"

namespace game {

struct AdPreviewScene {
    static constexpr const char* Name = "ads";
    static void Build(engine::Scene& scene);
};

}  // namespace game
