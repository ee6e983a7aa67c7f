/*
 * Flattens the live UI into a list of readable items by walking down from each root canvas,
 * parents before children. Read makes one Reader per call, and its Visit either adds an item and
 * stops at that object, or adds the object's own text and goes on below it. Buttons also pass
 * through Tappable, which raycasts at their centre, so the outcome depends on where layout has put
 * the rectangles.
 */
#include "engine/ui/AccessibleTree.h"

#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <class T>
T* Enabled(const GameObject* go) {
    T* component = go->GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

// Looks only at the canvas groups on this object. A faded group higher up still counts because
// both walks start from a canvas and stop at the first object that is not shown, so call this on
// the way down, not for an object picked out of the tree.
bool Shown(const GameObject* go) {
    if (go->IsDestroyed() || !go->ActiveInHierarchy()) return false;
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
        if (group->IsActiveAndEnabled() && group->Alpha() <= 0) return false;
    return true;
}

// The text as read: mark-up left out, lines joined by spaces.
std::string Plain(const Text& text) {
    std::u32string codes;
    for (const StyledChar& c : RichText::Parse(text.GetText(), text.RichText())) codes.push_back(c.code == U'\n' ? U' ' : c.code);
    const auto first = codes.find_first_not_of(U' ');
    if (first == std::u32string::npos) return {};
    // With two spaces, "ab" and one space, first is 2 and the last non-space is 3, so 3 - 2 + 1 =
    // 2 characters are kept.
    return Utf32ToUtf8(codes.substr(first, codes.find_last_not_of(U' ') - first + 1));
}

// The texts shown at and below the object, joined by spaces.
void Texts(const GameObject* go, std::string& out) {
    if (!Shown(go)) return;
    if (const Text* text = Enabled<Text>(go)) {
        const std::string plain = Plain(*text);
        // The space goes in only when `out` already holds something, which also parts a label
        // passed in as the start from the first text.
        if (!plain.empty()) out += (out.empty() ? "" : " ") + plain;
    }
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Texts(go->Child(i), out);
}

class Reader {
public:
    explicit Reader(UiSystem& ui) : ui_(ui) {}

    void Visit(GameObject* go) {
        if (!Shown(go)) return;
        const AccessibleLabel* label = Enabled<AccessibleLabel>(go);
        if (const Button* button = Enabled<Button>(go)) {
            // A button's texts are its name; one a tap does not reach (covered, or switched off) is
            // left out with them.
            if (button->IsInteractable() && AccessibleTree::Tappable(ui_, go)) {
                std::string name = label ? label->Label() : "";
                Texts(go, name);
                Add(AccessibleItem::Role::Button, name.empty() ? go->Name() : name, go);
            }
            return;
        }
        if (label) return Add(AccessibleItem::Role::Text, label->Label(), go);
        if (const InputField* field = Enabled<InputField>(go)) return Add(AccessibleItem::Role::Field, field->GetText(), go);
        // Unlike a label or a field, a text does not end the visit: objects below it are still
        // read as items of their own.
        if (const Text* text = Enabled<Text>(go))
            if (std::string plain = Plain(*text); !plain.empty()) Add(AccessibleItem::Role::Text, std::move(plain), go);
        for (std::size_t i = 0; i < go->ChildCount(); ++i) Visit(go->Child(i));
    }

    std::vector<AccessibleItem> items;

private:
    void Add(AccessibleItem::Role role, std::string text, GameObject* go) {
        items.push_back({role, std::move(text), go->InstanceId(), go});
    }

    UiSystem& ui_;
};

}  // namespace

std::vector<AccessibleItem> AccessibleTree::Read(UiSystem& ui) {
    Reader reader(ui);
    for (Canvas* canvas : ui.RootCanvases()) reader.Visit(canvas->gameObject());
    // The list is a member of a local object, so without the move it would be copied on return.
    return std::move(reader.items);
}

bool AccessibleTree::Tappable(UiSystem& ui, GameObject* object) {
    const RectTransform* rect = object ? RectTransform::Of(object) : nullptr;
    if (!rect) return false;
    const Vector2 centre = rect->WorldRect().Center();
    const Vector2 screen = ui.ScreenSize();
    // A centre outside the screen cannot be tapped, even if part of the object is visible.
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) return false;
    const GameObject* hit = ui.Raycast(centre);
    return hit && hit->IsChildOf(object);
}

}  // namespace engine
