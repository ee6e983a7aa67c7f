#pragma once
// MenuAudioManager: placed in the menu scene; starts the menu music on its first frame.
#include "engine/core/Component.h"

namespace game {

class MenuAudioManager final : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
