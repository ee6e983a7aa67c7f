#pragma once
// CanvasGroup: alpha, interactivity and pointer blocking for an object and everything below it.
// Nested groups multiply their alphas; any group turning a flag off turns it off below.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup final : public UiBehaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Whether the groups at and above `object` let its widgets be used.
    static bool AllowsInteraction(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
