#include "game/UI/Components/SafeArea.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void SafeArea::Awake() {
    engine::Component::Awake();
    rectTransform = GetComponent<engine::RectTransform>();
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
    return w > h ? Orientation::Landscape : Orientation::Portrait;
}

void SafeArea::ApplySafeArea() {
    const engine::Rect area = GetCurrentSafeArea();
    const auto [w, h] = ScreenSize();
    if (w < 1 || h < 1 || !rectTransform) return;
    const float width = static_cast<float>(w), height = static_cast<float>(h);
    rectTransform->SetAnchors({area.min.x / width, area.min.y / height},
                              {(area.min.x + area.size.x) / width, (area.min.y + area.size.y) / height});
    rectTransform->SetOffsetMin({0, 0});
    rectTransform->SetOffsetMax({0, 0});
    lastSafeArea = area;
    lastScreenSize = {w, h};
    lastOrientation = CurrentOrientation();
}

bool SafeArea::HasSafeAreaChanged() const {
    return !(GetCurrentSafeArea() == lastSafeArea) || ScreenSize() != lastScreenSize || CurrentOrientation() != lastOrientation;
}

}  // namespace game
