#pragma once
// SafeArea: keeps its rectangle over the screen's safe area (clear of notches and cut-outs), applied
// on the first frame and again whenever the safe area, the screen size or its orientation changes.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {
class RectTransform;
}

namespace game {

class SafeArea : public engine::Component {
public:
    enum class Orientation { Portrait,
                             Landscape };

    bool refreshWhenChanged = true;

    void ApplySafeArea();
    bool HasSafeAreaChanged() const;
    static engine::Rect GetCurrentSafeArea();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static Orientation CurrentOrientation();
    static std::pair<int, int> ScreenSize();

    engine::RectTransform* rectTransform_ = nullptr;
    engine::Rect lastSafeArea_;
    std::pair<int, int> lastScreenSize_{0, 0};
    Orientation lastOrientation_ = Orientation::Portrait;
};

}  // namespace game
