/*
 * Turns the screen's safe area into anchors for this object's rectangle. Update compares the
 * present values with those last applied and applies again on a difference.
 */
#include "game/UI/Components/SafeArea.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void SafeArea::Awake() {
    engine::Component::Awake();
    rectTransform_ = GetComponent<engine::RectTransform>();
}

void SafeArea::Start() {
    engine::Component::Start();
    ApplySafeArea();
}

void SafeArea::Update() {
    engine::Component::Update();
    if (refreshWhenChanged && HasSafeAreaChanged()) ApplySafeArea();
}

engine::Rect SafeArea::GetCurrentSafeArea() { return engine::UiSystem::Current().SafeArea(); }

std::pair<int, int> SafeArea::ScreenSize() {
    const engine::Vector2 screen = engine::UiSystem::Current().ScreenSize();
    return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
}

SafeArea::Orientation SafeArea::CurrentOrientation() {
    const auto [w, h] = ScreenSize();
    // A square screen counts as portrait.
    return w > h ? Orientation::Landscape : Orientation::Portrait;
}

void SafeArea::ApplySafeArea() {
    const engine::Rect area = GetCurrentSafeArea();
    const auto [w, h] = ScreenSize();
    // Avoids dividing by zero. Nothing is recorded here, so Update tries again once a real size
    // differs from the stored one.
    if (w < 1 || h < 1 || !rectTransform_) return;
    const float width = static_cast<float>(w), height = static_cast<float>(h);
    // Anchors are fractions of the screen: on 1000 by 2000, an area from (0, 100) sized 1000 by
    // 1800 gives (0, 0.05) to (1, 0.95).
    rectTransform_->SetAnchors({area.min.x / width, area.min.y / height},
                               {(area.min.x + area.size.x) / width, (area.min.y + area.size.y) / height});
    // Zero offsets put the edges exactly on the anchors.
    rectTransform_->SetOffsetMin({0, 0});
    rectTransform_->SetOffsetMax({0, 0});
    lastSafeArea_ = area;
    lastScreenSize_ = {w, h};
    lastOrientation_ = CurrentOrientation();
}

bool SafeArea::HasSafeAreaChanged() const {
    return !(GetCurrentSafeArea() == lastSafeArea_) || ScreenSize() != lastScreenSize_ || CurrentOrientation() != lastOrientation_;
}

}  // namespace game
