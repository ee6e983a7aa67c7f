/*
 * Adds a Text component and applies the whole style to it, on a given object or on a new child
 * that fills its parent. Both functions return the component, so the caller can change it later.
 */
#include "engine/ui/Label.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Text* AddLabel(GameObject* go, const std::string& text, const LabelStyle& style) {
    Text* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(style.fontSize);
    label->SetColor(style.color);
    label->SetAlignment(style.alignment);
    label->SetWrap(style.wrap);
    label->SetRichText(style.richText);
    label->SetRaycastTarget(false);
    return label;
}

Text* CreateLabel(GameObject* parent, std::string name, const std::string& text, const LabelStyle& style) {
    RectTransform* rt = RectTransform::Create(std::move(name), parent);
    rt->Stretch();
    return AddLabel(rt->gameObject(), text, style);
}

}  // namespace engine
