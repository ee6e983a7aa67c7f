/*
 * Walks the object trees of the root canvases for layout, painting and hit-testing. Painting and
 * hit-testing derive the same geometry from parent to child but go in opposite orders, so what is
 * painted last is hit first. Pointer events share the pressed, dragged and selected components
 * between calls as plain pointers, which Forget must clear before a component goes away. A press
 * ends as a click or turns into a drag, not both.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The generation tells which Runtime the system was made for; a different number marks it as
// stale.
struct Instance {
    std::unique_ptr<UiSystem> system;
    std::uint64_t generation = 0;
};

Instance& TheInstance() {
    static Instance instance;
    return instance;
}

// Calls `visit` for every live UI component of the object, in component order.
template <class Visit>
void ForEachUi(const GameObject* go, Visit&& visit) {
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(go->ComponentAt(i));
        if (ui && ui->IsActiveAndEnabled()) visit(ui);
    }
}

// The nearest object wins, and on one object the first matching component. A null start gives
// nullptr, so a missed raycast can be passed straight in.
template <class Pred>
UiBehaviour* FindUp(GameObject* go, Pred&& pred) {
    for (; go; go = go->Parent()) {
        UiBehaviour* found = nullptr;
        ForEachUi(go, [&](UiBehaviour* ui) {
            if (!found && pred(ui)) found = ui;
        });
        if (found) return found;
    }
    return nullptr;
}

bool IsLive(const GameObject* go) { return go && !go->IsDestroyed() && go->ActiveInHierarchy(); }

}  // namespace

// A new Runtime generation replaces the system and destroys the old one with its canvases,
// selection and screen size, so a reference should not be kept across Runtimes. The layout hook
// calls Current() each time instead of holding a pointer.
UiSystem& UiSystem::Current() {
    Instance& instance = TheInstance();
    Runtime& runtime = Runtime::Current();
    if (!instance.system || instance.generation != Runtime::Generation()) {
        instance.system = std::make_unique<UiSystem>();
        instance.generation = Runtime::Generation();
        runtime.Stages().layout = [] { UiSystem::Current().Layout(); };
    }
    return *instance.system;
}

// A system left from an earlier Runtime counts as none.
UiSystem* UiSystem::TryCurrent() {
    Instance& instance = TheInstance();
    if (!Runtime::TryCurrent() || instance.generation != Runtime::Generation()) return nullptr;
    return instance.system.get();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // A canvas listed twice would be laid out and painted twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

// The pointers are simply dropped: no OnPointerUp or Deselect is called from here.
void UiSystem::Forget(UiBehaviour* behaviour) {
    if (pressed_ == behaviour) pressed_ = nullptr;
    if (dragged_ == behaviour) dragged_ = nullptr;
    if (selected_ == behaviour) selected_ = nullptr;
    if (auto* canvas = dynamic_cast<Canvas*>(behaviour)) RemoveCanvas(canvas);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    // Nested canvases are left out, as the walk reaches them through their root's tree.
    for (Canvas* c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // The sort is stable, so canvases of equal order keep the order they were added in.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

// ---- Layout -------------------------------------------------------------------------------------

void UiSystem::Layout() {
    // Each canvas gets its size first, then its tree is fitted, then arranged. Going back to front
    // lets a toast read rectangles of lower canvases already placed in this pass.
    for (Canvas* canvas : RootCanvases()) {
        canvas->CoverScreen(screen_);
        FitNode(canvas->gameObject());
        ArrangeNode(canvas->gameObject());
    }
}

void UiSystem::FitNode(GameObject* go) {
    if (!IsLive(go)) return;
    // Children first, because a parent's size may come from theirs.
    for (std::size_t i = 0; i < go->ChildCount(); ++i) FitNode(go->Child(i));
    ForEachUi(go, [](UiBehaviour* ui) { ui->FitLayout(); });
}

void UiSystem::ArrangeNode(GameObject* go) {
    if (!IsLive(go)) return;
    // The parent first, because it places the children that the loop then descends into.
    ForEachUi(go, [](UiBehaviour* ui) { ui->ArrangeLayout(); });
    for (std::size_t i = 0; i < go->ChildCount(); ++i) ArrangeNode(go->Child(i));
}

// ---- Painting -----------------------------------------------------------------------------------

// Outside a letterboxed canvas the frame shows dark bars; inside, the page's own background.
void UiSystem::Paint(DrawList& list) {
    list.width = static_cast<int>(screen_.x);
    list.height = static_cast<int>(screen_.y);
    list.commands.clear();
    // The list may be reused, and the last frame may have left the bar colour here.
    list.background = DrawList{}.background;
    const auto roots = RootCanvases();
    const Rect page = Canvas::LetterboxRect(screen_);
    const bool bars = std::any_of(roots.begin(), roots.end(), [](const Canvas* c) { return c->Letterboxed(); }) &&
                      (page.size.x < screen_.x - 0.5f || page.size.y < screen_.y - 0.5f);
    // The y axis turns over: on a screen 1000 high, a page from y 100 to 900 starts 1000 - 900 =
    // 100 from the top.
    const ScreenRect pageOnScreen{{page.min.x, screen_.y - page.Max().y}, page.size};
    if (bars) {
        // The page is filled with the normal background before that field is changed to the bar
        // colour.
        list.commands.push_back({DrawCommand::Kind::Fill, pageOnScreen, list.background, {}, {}, {}, 0});
        list.background = LetterboxColor;
    }
    // Letterboxed canvases are clipped to the page (confetti stays on it); one spanning the screen is not.
    bool clipped = false;
    for (Canvas* canvas : roots) {
        // The clip changes only where neighbours differ: two letterboxed canvases and a spanning
        // one give push, paint, paint, pop, paint.
        if (bars && canvas->Letterboxed() != clipped) {
            clipped = !clipped;
            if (clipped) list.commands.push_back({DrawCommand::Kind::PushClip, pageOnScreen, {}, {}, {}, {}, 0});
            else list.commands.push_back({DrawCommand::Kind::PopClip, {}, {}, {}, {}, {}, 0});
        }
        PaintNode(canvas->gameObject(), {}, 1, list);
    }
    if (clipped) list.commands.push_back({DrawCommand::Kind::PopClip, {}, {}, {}, {}, {}, 0});
}

void UiSystem::PaintNode(GameObject* go, const RectGeometry& parent, float alpha, DrawList& list) {
    if (!IsLive(go)) return;
    const RectTransform* rt = RectTransform::Of(go);
    PaintContext ctx{list, rt ? rt->GeometryUnder(parent) : parent, alpha};
    bool clips = false;
    // Groups and masks are gathered before anything paints, so their place among the components
    // doesn't matter. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    ForEachUi(go, [&](UiBehaviour* ui) {
        if (auto* group = dynamic_cast<CanvasGroup*>(ui)) ctx.alpha *= group->Alpha();
        clips = clips || dynamic_cast<RectMask*>(ui);
    });
    // Leaves out the whole subtree, and does so before any clip is pushed, so pushes and pops stay
    // paired.
    if (ctx.alpha <= 0) return;
    ForEachUi(go, [&](UiBehaviour* ui) { ui->Paint(ctx); });
    // Pushed after the object's own painting, so a mask clips its children but not itself.
    if (clips)
        list.commands.push_back({DrawCommand::Kind::PushClip, ctx.LocalToScreen(ctx.geometry.rect), {}, {}, {}, {}, 0});
    for (std::size_t i = 0; i < go->ChildCount(); ++i) PaintNode(go->Child(i), ctx.geometry, ctx.alpha, list);
    if (clips) list.commands.push_back({DrawCommand::Kind::PopClip, {}, {}, {}, {}, {}, 0});
}

// ---- Hit-testing --------------------------------------------------------------------------------

GameObject* UiSystem::Raycast(Vector2 screen) {
    const auto roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = RaycastNode((*it)->gameObject(), {}, screen)) return hit;
    return nullptr;
}

GameObject* UiSystem::RaycastNode(GameObject* go, const RectGeometry& parent, Vector2 point) {
    if (!IsLive(go)) return nullptr;
    const RectTransform* rt = RectTransform::Of(go);
    const RectGeometry geometry = rt ? rt->GeometryUnder(parent) : parent;
    const bool inside = geometry.WorldRect().Contains(point);
    bool blocks = true, clips = false;
    ForEachUi(go, [&](UiBehaviour* ui) {
        if (auto* group = dynamic_cast<CanvasGroup*>(ui)) blocks = blocks && group->BlocksRaycasts();
        clips = clips || dynamic_cast<RectMask*>(ui);
    });
    // A group that doesn't block, or a mask the point is outside of, rules out the whole subtree.
    // Without a mask, children reaching beyond their parent can still be hit.
    if (!blocks || (clips && !inside)) return nullptr;
    // The last child is painted on top, so it is asked first, and the object itself only after all
    // its children.
    for (std::size_t i = go->ChildCount(); i-- > 0;)
        if (GameObject* hit = RaycastNode(go->Child(i), geometry, point)) return hit;
    bool hit = false;
    ForEachUi(go, [&](UiBehaviour* ui) { hit = hit || (inside && ui->IsRaycastTarget()); });
    return hit ? go : nullptr;
}

// ---- Pointer ------------------------------------------------------------------------------------

UiBehaviour* UiSystem::PointerTargetAt(GameObject* hit, Vector2 screen) {
    // A real target at any level above goes before a container's offer, so the second search runs
    // only when the first finds none.
    if (UiBehaviour* target = FindUp(hit, [](UiBehaviour* ui) { return ui->IsPointerTarget(); })) return target;
    UiBehaviour* near = nullptr;
    // The result of FindUp would be the container; the target it names is kept in near.
    FindUp(hit, [&](UiBehaviour* ui) { return (near = ui->PointerTargetNear(screen)) != nullptr; });
    return near;
}

void UiSystem::PointerDown(Vector2 screen) {
    GameObject* hit = Raycast(screen);
    // A press on nothing, or on something the field doesn't keep its focus on, ends the editing
    // before the new press is recorded.
    if (selected_ && !(hit && selected_->KeepsFocusOn(hit))) selected_->Deselect(InputField::EndEditReason::UserDeselect);
    pointerDown_ = true;
    dragging_ = false;
    pressPosition_ = lastPointer_ = screen;
    pressed_ = PointerTargetAt(hit, screen);
    // Pressed and dragged can both be set, as for a button inside a scrolling list; PointerMove
    // decides between them.
    dragged_ = FindUp(hit, [](UiBehaviour* ui) { return ui->IsDragTarget(); });
    if (pressed_) pressed_->OnPointerDown();
}

void UiSystem::PointerMove(Vector2 screen) {
    if (!pointerDown_) return;
    const Vector2 moved = screen - pressPosition_;
    // Distance counts from the press, so slow moves add up. Pressing at 0 and moving to 6, then
    // 12, starts the drag at 12, and the first OnDrag gets 6, the step since the last move.
    if (!dragging_ && dragged_ && std::hypot(moved.x, moved.y) >= DragThreshold) {
        dragging_ = true;
        if (pressed_) pressed_->OnPointerUp();
        // With no pressed component left, the release can't click.
        pressed_ = nullptr;
    }
    // dragged_ is checked again because OnPointerUp may have led to Forget.
    if (dragging_ && dragged_) dragged_->OnDrag(screen - lastPointer_);
    lastPointer_ = screen;
}

void UiSystem::PointerUp(Vector2 screen) {
    if (!pointerDown_) return;
    // Handles the last step first, so a release beyond the threshold counts as a drag.
    PointerMove(screen);
    pointerDown_ = false;
    dragging_ = false;
    dragged_ = nullptr;
    // The state is cleared before the callbacks, so a handler finds no press in progress.
    UiBehaviour* pressed = pressed_;
    pressed_ = nullptr;
    if (!pressed) return;
    pressed->OnPointerUp();
    GameObject* hit = Raycast(screen);
    // The release must be over the target or its children, or in a gap that is handed to the same
    // target: a finger sliding slightly off a key still types it.
    if (hit && (hit->IsChildOf(pressed->gameObject()) || PointerTargetAt(hit, screen) == pressed)) pressed->OnPointerClick();
}

void UiSystem::Scroll(Vector2 screen, float notches) {
    if (UiBehaviour* target = FindUp(Raycast(screen), [](UiBehaviour* ui) { return ui->IsDragTarget(); }))
        target->OnScroll(notches);
}

// ---- Keyboard -----------------------------------------------------------------------------------

void UiSystem::TextInput(std::string_view utf8) {
    if (selected_) selected_->ReceiveText(utf8);
    else OnUnclaimedText.Invoke(std::string(utf8));
}

void UiSystem::TextEditing(std::string_view composition) {
    // With no field selected a composition is dropped, unlike text and keys, which are announced.
    if (selected_) selected_->ReceiveComposition(composition);
}

void UiSystem::KeyDown(Key key) {
    if (selected_) selected_->ReceiveKey(key);
    else OnUnclaimedKey.Invoke(key);
}

void UiSystem::SetSelected(InputField* field) {
    if (selected_ == field) return;
    if (InputField* previous = selected_) {
        // Cleared before Deselect, so a nested call to clear the selection returns at once. The
        // new field is set last and replaces anything chosen during that call.
        selected_ = nullptr;
        previous->Deselect(InputField::EndEditReason::ProgramDeselect);
    }
    selected_ = field;
}

}  // namespace engine
