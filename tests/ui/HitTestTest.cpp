/*
 * Builds small button scenes in code, sends pointer presses, moves and releases to them, and
 * checks which click counter rises or which colour is drawn. Each test makes its own rig and
 * canvas, places buttons through one helper, and runs a frame before the first pointer event so
 * the rectangles are laid out. Later steps then change sibling order, groups, canvases or object
 * lifetimes and click the same point again. Destroyed objects are freed in a later frame, so
 * several tests act both before and after that frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

struct Clickable {
    Button* button;
    int clicks = 0;
};

// The position is the button's lower left corner, so {100, 100} covers x 100..300 and y 100..200.
// The counter is captured by reference and must outlive every click sent to the button. The Image
// on the same object is what the button tints when it has no other target graphic.
Button* MakeButton(GameObject* parent, const std::string& name, Vector2 position, int& clicks) {
    auto* rt = UiTestRig::Box(name, parent, {0, 0}, position, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->Listen(button->OnClick, [&clicks] { ++clicks; });
    return button;
}

}  // namespace

TEST(HitTesting, TheLaterSiblingIsInFront) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    int back = 0, front = 0;
    Button* backButton = MakeButton(canvas, "Back", {100, 100}, back);
    Button* frontButton = MakeButton(canvas, "Front", {150, 120}, front);
    rig.Frame();
    // Back covers x 100..300, y 100..200 and Front x 150..350, y 120..220, so this point lies in
    // both and sibling order alone decides.
    rig.Click({200, 150});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    frontButton->gameObject()->SetAsFirstSibling();
    rig.Click({200, 150});
    EXPECT_EQ(back, 1);
    rig.Click({110, 110});  // only the back button is there
    EXPECT_EQ(back, 2);
    EXPECT_EQ(rig.ui.Raycast({900, 900}), nullptr);
    rig.ui.PointerDown({110, 110});
    rig.ui.PointerUp({900, 900});  // released away from it: no click
    EXPECT_EQ(back, 2);
    (void)backButton;
}

TEST(HitTesting, CanvasGroupsPassThroughOrBlockWithoutClicking) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    int back = 0, front = 0;
    MakeButton(canvas, "Back", {100, 100}, back);
    auto* panel = RectTransform::Create("Panel", canvas);
    panel->Stretch();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Front has the same rectangle as Back, and its panel is the later sibling, so Front takes the
    // click unless the group lets it through.
    Button* frontButton = MakeButton(panel->gameObject(), "Front", {100, 100}, front);
    rig.Frame();

    group->SetBlocksRaycasts(false);  // the whole panel lets the pointer through
    rig.Click({150, 150});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 0);

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // it still blocks, but its button does nothing
    rig.Click({150, 150});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 0);
    // The button's own flag was never cleared: the answer takes in the group above it.
    EXPECT_FALSE(frontButton->IsInteractable());

    group->SetInteractable(true);
    frontButton->SetInteractable(false);
    rig.Click({150, 150});
    EXPECT_EQ(front, 0);
    frontButton->SetInteractable(true);
    rig.Click({150, 150});
    EXPECT_EQ(front, 1);
}

TEST(HitTesting, HigherCanvasesAreInFrontAndMasksClip) {
    UiTestRig rig;
    // The higher canvas is made first, so creation order would give the opposite result to the
    // sort order 10 over 0.
    GameObject* overlay = rig.MakeCanvas("Overlay", 10);
    GameObject* base = rig.MakeCanvas("Base", 0);
    int onOverlay = 0, onBase = 0, clipped = 0;
    MakeButton(overlay, "Top", {100, 100}, onOverlay);
    MakeButton(base, "Bottom", {100, 100}, onBase);
    auto* view = UiTestRig::Box("View", base, {0, 0}, {500, 500}, {100, 100});
    view->gameObject()->AddComponent<RectMask>();
    MakeButton(view->gameObject(), "HalfOut", {50, 0}, clipped);  // x 550..750, the view ends at 600
    rig.Frame();
    rig.Click({150, 150});
    EXPECT_EQ(onOverlay, 1);
    EXPECT_EQ(onBase, 0);
    rig.Click({700, 550});  // on the button, outside the view
    EXPECT_EQ(clipped, 0);
    rig.Click({580, 550});
    EXPECT_EQ(clipped, 1);
    overlay->SetActive(false);
    // No frame runs after the canvas is switched off, so hit testing has to see the change at
    // once.
    rig.Click({150, 150});
    EXPECT_EQ(onBase, 1);
}

TEST(HitTesting, AClickNeedsPressAndReleaseOnTheButtonAndADragCancelsIt) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    auto* view = UiTestRig::Box("View", canvas, {0, 0}, {0, 0}, {600, 600});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = UiTestRig::Box("Content", view->gameObject(), {0, 1}, {0, 0}, {600, 2000});
    content->SetPivot({0, 1});
    scroll->SetContent(content);
    int clicks = 0;
    Button* button = MakeButton(content->gameObject(), "Item", {0, 0}, clicks);
    // The helper anchors to the lower left. Re-anchored to the content's top left, the button sits
    // at y 500..600, inside the 600 high view rather than at the bottom of the 2000 high content.
    RectTransform::Of(button->gameObject())->SetAnchors({0, 1}, {0, 1});
    RectTransform::Of(button->gameObject())->SetPivot({0, 1});
    rig.Frame();
    const Vector2 on = RectTransform::Of(button->gameObject())->WorldRect().Center();
    rig.ui.PointerDown(on);
    EXPECT_TRUE(button->IsPressed());
    rig.ui.PointerMove(on + Vector2{0, 40});
    EXPECT_FALSE(button->IsPressed());
    // The content moved up 40 with the pointer, so the release is still over the button. The click
    // is lost because of the drag, not because the pointer left.
    rig.ui.PointerUp(on + Vector2{0, 40});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().y, 40, 0.01f);
    // The centre is read again because the drag moved the button from y 550 to 590.
    rig.Click(RectTransform::Of(button->gameObject())->WorldRect().Center());
    EXPECT_EQ(clicks, 1);
}

TEST(HitTesting, ADestroyedButtonIsForgottenMidPress) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas, "B", {0, 0}, clicks);
    rig.Frame();
    rig.ui.PointerDown({50, 50});
    Object::Destroy(button->gameObject());
    // This frame frees the button while the pointer is still down, so the release must not reach
    // it through a remembered pointer.
    rig.Frame();
    rig.ui.PointerUp({50, 50});
    EXPECT_EQ(clicks, 0);
}

TEST(HitTesting, APanelCanvasClosedByItsOwnButtonIsGoneFromThatFramesLayoutDrawingAndHits) {
    UiTestRig rig;
    GameObject* base = rig.MakeCanvas("Base");
    int behind = 0, closes = 0;
    MakeButton(base, "Behind", {100, 100}, behind);
    GameObject* panel = rig.MakeCanvas("Panel", 10);
    Button* close = MakeButton(panel, "Close", {100, 100}, closes);
    // Listeners add up: the counter from the helper still runs, and this one destroys the canvas
    // holding the button whose click is being handled.
    close->Listen(close->OnClick, [panel] { Object::Destroy(panel); });
    rig.Frame();
    rig.Click({200, 150});
    EXPECT_EQ(closes, 1);
    rig.Frame();  // the layout of this frame runs before the panel is freed at its end
    DrawList list;
    rig.ui.Paint(list);
    EXPECT_EQ(list.commands.size(), 1u) << "only the button behind is drawn";
    rig.Click({200, 150});
    EXPECT_EQ(behind, 1);
}

namespace {

TEST(HitTesting, AButtonWhoseTargetGraphicWasDestroyedTintsItsOwnImage) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas, "B", {0, 0}, clicks);
    auto* elsewhere = UiTestRig::Box("Elsewhere", canvas, {0, 0}, {400, 0}, {100, 100});
    auto* target = elsewhere->gameObject()->AddComponent<Image>();
    button->SetTargetGraphic(target);
    EXPECT_EQ(button->TargetGraphic(), target);
    Object::Destroy(elsewhere->gameObject());
    // The fallback must work straight after Destroy, before the frame below frees the target.
    EXPECT_EQ(button->TargetGraphic(), button->GetComponent<Image>());
    rig.Frame();  // frees the target; laying the button out must not reach it
    rig.ui.PointerDown({50, 50});
    rig.Frame();
    rig.ui.PointerUp({50, 50});
    EXPECT_EQ(clicks, 1);
}

// Pressed, a light button darkens and a dark one lightens, so both visibly change.
TEST(HitTesting, APressedButtonVisiblyChangesWhetherLightOrDark) {
    struct Case {
        Color color;
        bool lighter;
    };
    // The third channel sum matters, not just white and black: 0.42 + 0.67 + 0.39 = 1.48 still
    // counts as light, while 3 * 0.13 = 0.39 counts as dark.
    for (const Case& c : {Case{{1, 1, 1, 1}, false}, Case{{0.42f, 0.67f, 0.39f, 1}, false}, Case{{0.13f, 0.13f, 0.13f, 1}, true},
                          Case{{0, 0, 0, 1}, true}}) {
        UiTestRig rig;
        GameObject* canvas = rig.MakeCanvas();
        int clicks = 0;
        Button* button = MakeButton(canvas, "B", {0, 0}, clicks);
        button->GetComponent<Image>()->SetColor(c.color);
        DrawList frame;
        // Runs a frame before painting so a press or release has reached the drawn colour. The
        // button is the only thing on the canvas, so the last command is its image.
        auto drawnColor = [&] {
            rig.Frame();
            rig.ui.Paint(frame);
            return frame.commands.back().color;
        };
        const Color idle = drawnColor();
        rig.ui.PointerDown({50, 50});
        const Color pressed = drawnColor();
        rig.ui.PointerUp({50, 50});
        const float change = (pressed.r + pressed.g + pressed.b) - (idle.r + idle.g + idle.b);
        // Over three channels 0.3 means about 0.1 each. Black has to pass too, which a tint that
        // only multiplies could not do, as 0 stays 0.
        EXPECT_GT(std::abs(change), 0.3f) << c.color.r;
        EXPECT_EQ(change > 0, c.lighter) << c.color.r;
        EXPECT_EQ(drawnColor(), idle);
    }
}

}  // namespace
