#pragma once
// GuideManager: starts the tutorial when the gameplay scene opens on level 0 for a player who has
// not completed it: it hides the bottom area, opens the guide panel over the screen and waits for its
// answer. A true answer is remembered in the player's progress; either way the bottom area comes
// back. The tutorial runs again on a later start if it was closed without finishing.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class GuideManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::ObjectRef<engine::GameObject> historyContentTransform;  // the guess history's row container
        engine::ObjectRef<engine::CanvasGroup> gamePlayBottomUI;        // the bottom area, hidden meanwhile
    };
    void Bind(const Parts& parts);

protected:
    void Start() override;

private:
    engine::Routine RunGuide();
    void SetBottomVisible(bool visible);
    Parts parts_;
};

}  // namespace game
