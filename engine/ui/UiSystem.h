#pragma once
// UiSystem: the UI of the current Runtime. It runs the layout of every root canvas in the frame's
// layout stage, paints the canvases into a draw list for the host's renderer, hit-tests the pointer
// front to back (sibling order, canvases by sorting order) and routes pointer, text and key input.
// Made on first use for each Runtime; it hooks its layout into that Runtime's layout stage.
// Screen positions are pixels with the origin at the bottom-left, y up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Key.h"
#include "engine/ui/RectGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class InputField;
class UiBehaviour;

class UiSystem {
public:
    static UiSystem& Current();
    static UiSystem* TryCurrent();   // without making one

    Vector2 ScreenSize() const { return screen_; }
    void SetScreenSize(Vector2 pixels) { screen_ = pixels; }
    // The part of the screen clear of notches and cut-outs (pixels, origin bottom-left): the whole
    // screen on a desktop, unless a host or test sets one.
    Rect SafeArea() const { return safeArea_ ? *safeArea_ : Rect{{}, screen_}; }
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }
    // The size in canvas units the application's canvases are laid out for; root canvases scale it to
    // the screen. Unset, a canvas unit is a screen pixel.
    std::optional<Vector2> ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 units) { referenceResolution_ = units; }

    void Layout();
    void Paint(DrawList& list);
    GameObject* Raycast(Vector2 screen);   // the front-most object hit, or nullptr

    // Pointer (a finger or the left mouse button) and wheel.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void Scroll(Vector2 screen, float notches);   // positive: wheel turned away from the user

    // Typed text, the desktop input method's composition, and keys: to the selected field. With no
    // field selected, text and keys are announced instead, for the screen's own keyboard shortcuts.
    void TextInput(std::string_view utf8);
    void TextEditing(std::string_view composition);
    void KeyDown(Key key);
    Event<const std::string&> OnUnclaimedText;
    Event<Key> OnUnclaimedKey;

    InputField* Selected() const { return selected_; }
    void SetSelected(InputField* field);     // the previous field is deselected by the program
    bool WantsTextInput() const { return selected_ != nullptr; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void Forget(UiBehaviour* behaviour);     // drops references to a disabled or destroyed component

    static constexpr float DragThreshold = 10;   // pixels the pointer moves before a press becomes a drag
    static constexpr Color LetterboxColor{0.13f, 0.14f, 0.15f, 1};   // the bars beside a letterboxed canvas

    std::vector<Canvas*> RootCanvases() const;   // back to front

private:
    void PaintNode(GameObject* go, const RectGeometry& parent, float alpha, DrawList& list);
    GameObject* RaycastNode(GameObject* go, const RectGeometry& parent, Vector2 point);
    void FitNode(GameObject* go);
    // The pointer target at or above the object hit, or the one a container hands a gap press to.
    UiBehaviour* PointerTargetAt(GameObject* hit, Vector2 screen);
    void ArrangeNode(GameObject* go);

    Vector2 screen_{1080, 1920};
    std::optional<Rect> safeArea_;
    std::optional<Vector2> referenceResolution_;
    std::vector<Canvas*> canvases_;
    InputField* selected_ = nullptr;
    UiBehaviour* pressed_ = nullptr;
    UiBehaviour* dragged_ = nullptr;
    Vector2 pressPosition_;
    Vector2 lastPointer_;
    bool pointerDown_ = false;
    bool dragging_ = false;
};

}  // namespace engine
