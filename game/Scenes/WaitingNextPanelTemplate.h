#pragma once
// The template of the end-of-content notice: a card centred on the screen with the notice's two
// texts and a close button. Objects: WaitingNextPanel/Card/{Message1,Message2,CloseButton}.
#include "game/UI/Panels/WaitingNextPanel.h"

namespace engine {
class GameObject;
}

namespace game {

struct WaitingNextPanelTemplate {
    static WaitingNextPanel* Make(engine::GameObject* parent);
};

}  // namespace game
