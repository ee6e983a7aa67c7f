/*
 * Walks from the object up to its root, refusing at the first enabled group that is not
 * interactable; a null object is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* go = object; go; go = go->Parent())
        for (auto* group : go->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->Interactable()) return false;
    return true;
}

}  // namespace engine
