#pragma once
// AccessibleTree: what a screen reader is offered of the UI, in reading order (the root canvases
// back to front, each in sibling order): the texts shown, the text fields with what they hold, and
// the buttons a tap would reach now, each named by its label and then its texts (by its object's
// name when it has neither). Objects that are hidden (inactive, disabled or faded out) are left out;
// an object with an AccessibleLabel that is not a button is read as its label alone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {

class GameObject;
class UiSystem;

struct AccessibleItem {
    enum class Role { Text,
                      Field,
                      Button };
    Role role = Role::Text;
    std::string text;      // what is read: the text, the field's content, the button's name
    std::uint64_t id = 0;  // the object's instance id, the same from one reading to the next
    ObjectRef<GameObject> object;

    bool operator==(const AccessibleItem& other) const {
        return role == other.role && text == other.text && id == other.id;
    }
};

class AccessibleTree {
public:
    static std::vector<AccessibleItem> Read(UiSystem& ui);
    // Whether a tap at the object's centre reaches it (or something inside it) now.
    static bool Tappable(UiSystem& ui, GameObject* object);
};

}  // namespace engine
