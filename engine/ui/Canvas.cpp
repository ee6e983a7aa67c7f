/*
 * Works out how large a root canvas is in its own units and at what scale it meets the screen.
 * Enabling registers the canvas with the UI system and, for a root, runs CoverScreen, which
 * combines ScaleFactor with either PageUnits or the whole screen and drives the rect transform.
 * LetterboxRect derives the same page in pixels from PageUnits, so the two must keep using the
 * same scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
    UiBehaviour::Awake();
    // CoverScreen uses the rect transform without a check, so it has to exist before the canvas is
    // enabled.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem& ui = UiSystem::Current();
    ui.AddCanvas(this);
    if (IsRootCanvas()) CoverScreen(ui.ScreenSize());  // geometry is right before the first layout too
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::TryCurrent()) ui->RemoveCanvas(this);
    UiBehaviour::OnDisable();
}

bool Canvas::Letterboxed() const {
    return !match_ && !spansScreen_ && !(spansLandscape_ && IsLandscape(UiSystem::Current().ScreenSize()));
}

float Canvas::ScaleFactor() const {
    const UiSystem& ui = UiSystem::Current();
    const std::optional<Vector2> reference = ui.ReferenceResolution();
    if (!reference) return 1;
    const Vector2 screen = ui.ScreenSize();
    if (!match_ || spansScreen_) return std::min(screen.x / reference->x, screen.y / reference->y);
    const float byWidth = std::log2(screen.x / reference->x);
    const float byHeight = std::log2(screen.y / reference->y);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 with
    // a match of 0.5 give scale 1, where a plain average would give 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * *match_);
}

Vector2 Canvas::PageUnits(Vector2 screen) {
    const std::optional<Vector2> reference = UiSystem::Current().ReferenceResolution();
    if (!reference) return screen;
    const float scale = std::min(screen.x / reference->x, screen.y / reference->y);
    // Returning here for a zero scale also keeps the divisions below from dividing by zero.
    if (scale <= 0 || IsLandscape(screen)) return *reference;  // landscape: the portrait page between bars
    const float height = screen.y / scale;
    // For a reference of 1000 x 2000, a 1500 x 2000 screen has scale 1 and a page 1500 wide, the
    // 0.75 limit; a 1000 x 2500 screen keeps width 1000 and grows to height 2500.
    const float width = std::min(screen.x / scale, std::max(reference->x, height * WidestPortraitPage));
    return {width, height};
}

Rect Canvas::LetterboxRect(Vector2 screen) {
    const std::optional<Vector2> reference = UiSystem::Current().ReferenceResolution();
    if (!reference) return {{}, screen};
    const float scale = std::min(screen.x / reference->x, screen.y / reference->y);
    const Vector2 size = PageUnits(screen) * scale;
    return {(screen - size) * 0.5f, size};
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Current().Layout(); }

Canvas* Canvas::Above(const GameObject* object) { return object ? object->GetComponentInParent<Canvas>() : nullptr; }

void Canvas::CoverScreen(Vector2 screen) {
    const float scale = ScaleFactor();
    const std::optional<Vector2> reference = UiSystem::Current().ReferenceResolution();
    const bool letterboxed = reference && Letterboxed();
    rectTransform()->DriveAsRoot(screen * 0.5f, scale, letterboxed ? PageUnits(screen) : screen * (1.f / scale));
}

}  // namespace engine
