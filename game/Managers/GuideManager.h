#pragma once
// GuideManager: starts the tutorial when the gameplay scene opens on level 0 for a player who has
// not completed it: it hides the bottom area, opens the guide panel over the screen and waits for its
// answer. A true answer is remembered in the player's progress; either way the bottom area comes
// back. The tutorial runs again on a later start if it was closed without finishing.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class GuideManager : public engine::Component {
public:
    engine::GameObject* historyContentTransform = nullptr;   // the guess history's row container
    engine::CanvasGroup* gamePlayBottomUI = nullptr;          // the bottom area, hidden meanwhile

protected:
    void Start() override;

private:
    engine::Routine RunGuide();
    void SetBottomVisible(bool visible);
};

}  // namespace game
