#pragma once
// Canvas: the root of a UI tree. A root canvas maps the UI system's reference resolution to the
// screen. By default it is letterboxed: scaled by the smaller of the screen's two ratios and centred,
// so any window shape shows the whole canvas (dark bars fill the rest). On a portrait screen the
// canvas then grows past the reference resolution to fill it: taller on a tall phone, wider (up to
// 3:4) on a tablet, so that what is anchored to the edges stands at the screen's edges. A canvas told to match width
// (0), height (1) or a blend (logarithmic, as Unity's canvas scaler does) covers the whole screen
// instead. Without a reference resolution a canvas covers the screen at scale 1. Canvases draw in
// ascending sorting order.
#include <optional>

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas final : public UiBehaviour {
public:
    float ScaleFactor() const;
    // Letterboxed on the current screen: neither matched nor spanning it.
    bool Letterboxed() const;
    // Covers the screen, scaled by matching width (0), height (1) or a blend, instead of letterboxing.
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    // Covers the whole screen at the letterboxed page's scale (a bar along an edge that should span
    // the screen in any shape, as the on-screen keyboard does in landscape).
    void SetSpansScreen(bool spans) { spansScreen_ = spans; }
    // Spans the screen as above only while it is wider than tall (a screen laid out in columns there),
    // letterboxed otherwise.
    void SetSpansLandscape(bool spans) { spansLandscape_ = spans; }
    static bool IsLandscape(Vector2 screen) { return screen.x > screen.y; }
    // The screen rectangle (pixels, y up) that a letterboxed root canvas covers: all of it without a
    // reference resolution.
    static Rect LetterboxRect(Vector2 screen);
    // The canvas units a letterboxed root canvas spans on that screen: at least the reference resolution.
    static Vector2 PageUnits(Vector2 screen);
    static constexpr float WidestPortraitPage = 0.75f;  // width over height
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool IsRootCanvas() const;

    // Brings the layout of every canvas up to date now (as the frame's layout stage does).
    static void ForceUpdateCanvases();
    // The nearest canvas at or above the object.
    static Canvas* Above(const GameObject* object);

    void CoverScreen(Vector2 screen);  // root canvases: drive the rectangle over its part of the screen

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> match_;  // nothing: letterboxed
    bool spansScreen_ = false;
    bool spansLandscape_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
