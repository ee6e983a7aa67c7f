#pragma once
// Canvas: the root of a UI tree. A root canvas covers the screen; its scale factor maps the UI
// system's reference resolution to the screen, matching width (0), height (1) or a blend
// (logarithmic, as Unity's canvas scaler does). Canvases draw in ascending sorting order.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas final : public UiBehaviour {
public:
    float ScaleFactor() const;
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool IsRootCanvas() const;

    // Brings the layout of every canvas up to date now (as the frame's layout stage does).
    static void ForceUpdateCanvases();
    // The nearest canvas at or above the object.
    static Canvas* Above(const GameObject* object);

    void CoverScreen(Vector2 screen);   // root canvases: drive the rectangle over the screen

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float match_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
