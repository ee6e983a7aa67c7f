#pragma once
// Button: raises OnClick when pressed and released over it while interactable (its own flag and
// every canvas group above). Tints its target graphic (the Image on its object unless set) while
// pressed or not interactable: pressed, a light button darkens and a dark one (which darkening would
// hardly change) lightens. A destroyed target is dropped: the button then tints its own Image.
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Button final : public UiBehaviour {
public:
    Event<> OnClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    Graphic* TargetGraphic() const;

    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr float PressedLighten = 0.28f;  // of the way to white, for a dark button
    static constexpr float DarkLuminance = 0.35f;   // below this a button counts as dark

protected:
    bool IsPointerTarget() const override { return true; }
    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override { pressed_ = false; }
    void OnPointerClick() override;
    void ArrangeLayout() override;  // applies the state tint before the frame is painted

private:
    bool interactable_ = true;
    bool pressed_ = false;
    ObjectRef<Graphic> target_;  // checked: the target may be destroyed before the button
};

}  // namespace engine
