#pragma once
// Labels: text that only shows. A label lets clicks through to what lies under it, so a button's
// caption leaves the tap to its button. What a LabelStyle leaves out keeps Text's own default, but
// for the alignment: labels are centred unless told otherwise.
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class GameObject;
class Text;

struct LabelStyle {
    float fontSize = TextStyle{}.fontSize;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = TextStyle{}.wrap;
    bool richText = true;  // colour mark-up
};

// A label on the object itself.
Text* AddLabel(GameObject* go, const std::string& text, const LabelStyle& style);
// A label on a new child `name` that fills the parent.
Text* CreateLabel(GameObject* parent, std::string name, const std::string& text, const LabelStyle& style);

}  // namespace engine
