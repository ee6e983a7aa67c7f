/*
 * Lays out small UI trees and compares the resulting world rectangles with values worked out by
 * hand. World rectangles are in screen pixels with y growing upwards, while sizes, offsets and
 * padding are in canvas units, so the canvas scale links the two. The checks go from the scale of
 * a canvas, through anchors and pivots, to layout groups and scrolling, each resting on the one
 * before. Tests set up objects first and then run a frame, because sizes set by groups and fitters
 * are not there until a layout has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestRig.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Rectangles are written as lower left corner and size, not as two corners. Each number may be off
// by 0.01, which absorbs float rounding from the canvas scale.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(r.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(r.size.x, expected.size.x, 0.01f);
    EXPECT_NEAR(r.size.y, expected.size.y, 0.01f);
}

}  // namespace

// The reference is 1080 x 1920. Match 0 takes the width ratio and 1 the height ratio, so 1080 x
// 2400 gives 1 or 2400 / 1920 = 1.25. Between them the ratios blend as powers: 2160 x 1920 has
// ratios 2 and 1, and half way is the square root of 2, not 1.5. With a match set the canvas
// covers the whole screen, even a landscape one.
TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    for (const Case& c : {Case{{540, 960}, 0, 0.5f}, Case{{1080, 2400}, 0, 1}, Case{{1080, 2400}, 1, 1.25f},
                          Case{{2160, 1920}, 0.5f, std::sqrt(2.f)}}) {
        UiTestRig rig(c.screen);
        GameObject* canvas = rig.MakeCanvas();
        canvas->GetComponent<Canvas>()->SetMatchWidthOrHeight(c.match);
        rig.Frame();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(RectTransform::Of(canvas)->WorldRect(), {{0, 0}, c.screen});
        // The size stays in canvas units: at scale 1.25 a 1080 pixel wide screen is 864 units
        // wide.
        EXPECT_NEAR(RectTransform::Of(canvas)->Size().x, c.screen.x / c.scale, 0.01f);
    }
}

// Landscape shows the portrait page between bars; a portrait screen is filled, the canvas growing
// taller (a tall phone) or wider up to 3:4 (a tablet; wider still gets bars at the sides).
TEST(Canvas, LetterboxesTheReferenceResolutionInAnyWindowShape) {
    struct Case {
        Vector2 screen;
        float scale;
        Rect covered;  // world pixels
    };
    // The scale is the smaller of the two ratios. For 1280 x 720 that is 720 / 1920 = 0.375, the
    // page is 1080 * 0.375 = 405 wide, and each bar is (1280 - 405) / 2 = 437.5. A square screen
    // counts as upright, so it may widen to 3:4 of its height: 1500, with bars of 250.
    for (const Case& c : {Case{{540, 960}, 0.5f, {{0, 0}, {540, 960}}},              // 9:16
                          Case{{1280, 720}, 0.375f, {{437.5f, 0}, {405, 720}}},      // landscape
                          Case{{1536, 2048}, 1.0666667f, {{0, 0}, {1536, 2048}}},    // 4:3 tablet
                          Case{{2000, 2000}, 1.0416667f, {{250, 0}, {1500, 2000}}},  // square: 3:4 at most
                          Case{{1080, 2400}, 1, {{0, 0}, {1080, 2400}}}}) {          // 20:9 phone
        UiTestRig rig(c.screen);
        GameObject* canvas = rig.MakeCanvas();
        auto* corner = UiTestRig::Box("TopRight", canvas, {1, 1}, {0, 0}, {100, 100});
        rig.Frame();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(RectTransform::Of(canvas)->WorldRect(), c.covered);
        // The static function must agree with the canvas, since it gives the covered part from a
        // screen size alone.
        ExpectRect(Canvas::LetterboxRect(c.screen), c.covered);
        // The top-right corner of the canvas is on screen, inside the covered part.
        EXPECT_NEAR(corner->WorldRect().Max().x, c.covered.Max().x, 0.01f);
        EXPECT_NEAR(corner->WorldRect().Max().y, c.covered.Max().y, 0.01f);
    }
}

// A canvas that spans landscape screens covers a wide screen whole at the page's scale (the
// gameplay board in columns), and is the letterboxed page on an upright one; the frame then shows
// bars only while a letterboxed canvas leaves them.
TEST(Canvas, SpansALandscapeScreenAndLetterboxesAnUprightOne) {
    struct Case {
        Vector2 screen;
        // Tells which mode the canvas is in, not whether bars show: 1080 x 2400 is letterboxed and
        // still covers the whole screen.
        bool letterboxed;
        Rect covered;
    };
    for (const Case& c : {Case{{1280, 720}, false, {{0, 0}, {1280, 720}}}, Case{{2000, 2000}, true, {{250, 0}, {1500, 2000}}},
                          Case{{1080, 2400}, true, {{0, 0}, {1080, 2400}}}}) {
        UiTestRig rig(c.screen);
        GameObject* canvas = rig.MakeCanvas();
        canvas->GetComponent<Canvas>()->SetSpansLandscape(true);
        rig.Frame();
        EXPECT_EQ(canvas->GetComponent<Canvas>()->Letterboxed(), c.letterboxed) << c.screen.x;
        // Spanning changes the covered area but not the scale: 1280 x 720 keeps 0.375, so the
        // canvas becomes about 3413 units wide.
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), std::min(c.screen.x / 1080, c.screen.y / 1920), 1e-4f);
        ExpectRect(RectTransform::Of(canvas)->WorldRect(), c.covered);
    }
}

TEST(RectTransform, AnchorsPivotAndPositionMeanWhatTheySayInUnity) {
    UiTestRig rig({540, 960});  // scale 0.5: world rects are half the canvas units
    GameObject* canvas = rig.MakeCanvas();
    // Box uses its anchor as the pivot too, so this position moves the top edge's middle: 148
    // units down is 74 pixels, and the box reaches 100 pixels further down, to y 786.
    auto* top = UiTestRig::Box("Top", canvas, {0.5f, 1}, {0, -148}, {600, 200});
    auto* corner = UiTestRig::Box("Corner", canvas, {0, 0}, {10, 20}, {100, 50});
    auto* stretched = RectTransform::Create("Stretched", canvas);
    // The first offset moves the lower left corner and the second the upper right, so negative
    // values pull inwards: the width is 1080 - 20 - 40 = 1020 units, or 510 pixels.
    stretched->Stretch({20, 30}, {-40, -50});
    auto* nested = UiTestRig::Box("Nested", top->gameObject(), {1, 0}, {-10, 10}, {50, 50});
    rig.Frame();
    ExpectRect(top->WorldRect(), {{120, 960 - 74 - 100}, {300, 100}});
    ExpectRect(corner->WorldRect(), {{5, 10}, {50, 25}});
    ExpectRect(stretched->WorldRect(), {{10, 15}, {(1080 - 60) / 2.f, (1920 - 80) / 2.f}});
    // The anchor is the parent's lower right corner at (420, 786). Ten units left and up are 5
    // pixels each, and the box extends 25 pixels to the left of its pivot, so it starts at x 390,
    // y 791.
    ExpectRect(nested->WorldRect(), {{120 + 300 - 5 - 25, 786 + 5}, {25, 25}});
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{20, 30}));
    EXPECT_EQ(stretched->OffsetMax(), (Vector2{-40, -50}));
}

TEST(RectTransform, WorldPositionRoundTripsThroughTheCanvasScale) {
    UiTestRig rig({540, 960});
    GameObject* canvas = rig.MakeCanvas();
    auto* parent = UiTestRig::Box("Parent", canvas, {0.5f, 0.5f}, {100, 100}, {200, 200});
    auto* child = UiTestRig::Box("Child", parent->gameObject(), {0, 1}, {0, 0}, {10, 10});
    rig.Frame();
    child->SetWorldPosition({300, 400});
    EXPECT_NEAR(child->WorldPosition().x, 300, 0.01f);
    EXPECT_NEAR(child->WorldPosition().y, 400, 0.01f);
    // Reading and writing back must not drift or scale the step: 3 world pixels stay 3, although
    // they are 6 canvas units here.
    child->SetWorldPosition(child->WorldPosition() + Vector2{0, 3});
    EXPECT_NEAR(child->WorldPosition().y, 403, 0.01f);

    // Placing one rectangle on another the way the tutorial's hand does: world -> screen -> local.
    auto* mover = UiTestRig::Box("Hand", parent->gameObject(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, RectTransformUtility::WorldToScreenPoint(child->WorldPosition()), local));
    // The local point can be used as it is because the hand is anchored at the parent's centre,
    // which is also the parent's pivot. With another anchor it would need an offset.
    mover->SetAnchoredPosition(local);
    EXPECT_NEAR(mover->WorldPosition().x, 300, 0.01f);
    EXPECT_NEAR(mover->WorldPosition().y, 403, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*parent, parent->WorldRect().Center()));
}

TEST(LayoutGroups, VerticalGroupWithFitterStacksRowsFromTheTop) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    // The height starts at 0 and is left to the fitter. The pivot is at the top, so the list grows
    // downwards and its top stays at 1920.
    auto* list = UiTestRig::Box("List", canvas, {0, 1}, {0, 0}, {400, 0});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom.
    group->SetPadding({5, 5, 20, 30});
    group->SetSpacing(10);
    // The group sets the row widths, 400 - 5 - 5 = 390, but leaves the heights at the rows' own
    // 100.
    group->SetChildControlSize(true, false);
    group->SetChildForceExpand(true, false);
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(UiTestRig::Box("Row" + std::to_string(i), list->gameObject(), {}, {}, {50, 100}));
    RectTransform* hidden = UiTestRig::Box("Hidden", list->gameObject(), {}, {}, {50, 100});
    // An inactive child takes neither room nor spacing; counted, it would add 110 to the height
    // below.
    hidden->gameObject()->SetActive(false);
    rig.Frame();
    EXPECT_FLOAT_EQ(list->Size().y, 20 + 3 * 100 + 2 * 10 + 30);
    for (std::size_t i = 0; i < 3; ++i)
        ExpectRect(rows[i]->WorldRect(), {{5, 1920 - 20 - 110.f * static_cast<float>(i) - 100}, {390, 100}});
}

TEST(LayoutGroups, HorizontalGroupSharesFreeRoomAndGridFillsRows) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    auto* row = UiTestRig::Box("Row", canvas, {0, 0}, {0, 0}, {1000, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(20);
    h->SetChildControlSize(true, true);
    h->SetChildForceExpand(true, true);
    auto* a = UiTestRig::Box("A", row->gameObject(), {}, {}, {1, 1});
    // With -1 the height gets no preferred size of its own, and the row's expansion still fills it
    // to 100.
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({100, -1});
    auto* b = UiTestRig::Box("B", row->gameObject(), {}, {}, {1, 1});
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({300, -1});

    auto* grid = UiTestRig::Box("Grid", canvas, {0, 1}, {0, 0}, {500, 500});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetColumnCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(UiTestRig::Box("C" + std::to_string(i), grid->gameObject(), {}, {}, {1, 1}));
    rig.Frame(3);  // the same every frame: sizes it set do not feed back
    // The free room is 1000 - 20 - 100 - 300 = 580, shared equally and not by preferred size: 290
    // each. B then starts at 390 + 20 = 410 and ends exactly at 1000.
    ExpectRect(a->WorldRect(), {{0, 0}, {100 + 290, 100}});
    ExpectRect(b->WorldRect(), {{410, 0}, {300 + 290, 100}});
    // Cells fill a row before starting the next, so index 3 is the second column of the second
    // row: x is 100 + 10 and its top is 50 + 5 below the grid's top.
    ExpectRect(cells[3]->WorldRect(), {{110, 1920 - 55 - 50}, {100, 50}});
    ExpectRect(cells[4]->WorldRect(), {{0, 1920 - 110 - 50}, {100, 50}});
    // Five cells in two columns need three rows: 2 * 100 + 10 wide and 3 * 50 + 2 * 5 high. The
    // cells' own 1 x 1 size does not count.
    EXPECT_EQ(g->PreferredSize(), (Vector2{210, 160}));
}

TEST(LayoutGroups, GridWithCellsThatTakeNoRoomPutsThemOnOneRow) {
    UiTestRig rig;
    auto* grid = UiTestRig::Box("Grid", rig.MakeCanvas(), {0, 1}, {0, 0}, {500, 500});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // No column count is set, so working one out by dividing the 500 width by a cell step of 0
    // must not break or loop. A height of 50 means one row for all three cells.
    g->SetCellSize({0, 50});
    for (int i = 0; i < 3; ++i) UiTestRig::Box("C" + std::to_string(i), grid->gameObject(), {}, {}, {1, 1});
    rig.Frame(1);
    EXPECT_EQ(g->PreferredSize(), (Vector2{0, 50}));
}

namespace {

// The pointers do not own anything; the objects belong to the canvas. The viewport is the same
// object that carries the scroll rect and the mask.
struct ScrollList {
    ScrollRect* scroll;
    RectTransform* content;
    RectTransform* viewport;
};

// The content's height is not known on return: run a frame or force the canvases to update before
// reading sizes or scrolling.
ScrollList MakeScrollList(GameObject* canvas, int rows) {
    auto* view = UiTestRig::Box("Scroll", canvas, {0, 0}, {0, 100}, {600, 500});
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = RectTransform::Create("Content", view->gameObject());
    // The content is anchored along the view's top edge with its pivot there, so it takes the
    // view's width of 600 and grows downwards as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlSize(true, false);
    group->SetChildForceExpand(true, false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) UiTestRig::Box("Row" + std::to_string(i), content->gameObject(), {}, {}, {10, 100});
    scroll->SetContent(content);
    return {scroll, content, view};
}

}  // namespace

TEST(ScrollRect, NormalizedPositionZeroShowsTheBottom) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    ScrollList list = MakeScrollList(canvas, 20);  // 2000 high in a 500 high view
    rig.Frame();
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1);
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->WorldRect().min.y, list.viewport->WorldRect().min.y, 0.01f);
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-5f);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    // The content can travel 2000 - 500 = 1500, so half way puts its top 750 above the view's top.
    EXPECT_NEAR(list.content->WorldRect().Max().y - list.viewport->WorldRect().Max().y, 750, 0.01f);

    // A new row: once the layout is forced, position 0 shows it at the bottom.
    RectTransform* newest = UiTestRig::Box("Newest", list.content->gameObject(), {}, {}, {10, 100});
    // Without this the scroll would use the old height of 2000 and stop 100 short of the new row.
    Canvas::ForceUpdateCanvases();
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(newest->WorldRect().min.y, list.viewport->WorldRect().min.y, 0.01f);
}

TEST(ScrollRect, WheelAndDragStayWithinTheContent) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    ScrollList list = MakeScrollList(canvas, 20);
    rig.Frame();
    const Vector2 inside = list.viewport->WorldRect().Center();
    rig.ui.Scroll(inside, -2);  // towards the user: further down the list
    // Two wheel steps move 120 units, 60 each, out of a travel of 1500: 1 - 0.08 = 0.92.
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 1 - 120.f / 1500, 1e-4f);
    rig.ui.Scroll(inside, 100);
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1);
    rig.ui.PointerDown(inside);
    rig.ui.PointerMove(inside + Vector2{0, 300});
    rig.ui.PointerUp(inside + Vector2{0, 300});
    // Dragging up 300 moves the list 300 / 1500 = 0.2 down from the top.
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0.8f, 1e-4f);
    rig.ui.PointerDown(inside);
    // No move is sent in between, so the release itself has to carry the drag. Its 5000 goes far
    // past the 1200 left and stops at the bottom.
    rig.ui.PointerUp(inside + Vector2{0, 5000});
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-5f);

    // Content shorter than the view cannot move.
    ScrollList shortList = MakeScrollList(canvas, 2);
    rig.Frame();
    rig.ui.Scroll(shortList.viewport->WorldRect().Center(), -3);
    EXPECT_FLOAT_EQ(shortList.scroll->VerticalNormalizedPosition(), 1);
    EXPECT_NEAR(shortList.content->WorldRect().Max().y, shortList.viewport->WorldRect().Max().y, 0.01f);
}
