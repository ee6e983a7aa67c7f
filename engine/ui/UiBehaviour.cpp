/*
 * Links UI components to their transform, to layout sizing and to the UI system's bookkeeping. On
 * disable and on destruction a component is dropped from the system, which holds plain pointers to
 * it.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

Vector2 UiBehaviour::PreferredSizeOf(const GameObject* object) {
    Vector2 size;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(object->ComponentAt(i));
        if (ui && !ui->IsDestroyed() && ui->Enabled() && ui->ProvidesPreferredSize()) {
            size = ui->PreferredSize();
            break;
        }
    }
    if (const auto* element = object->GetComponent<LayoutElement>()) {
        // Each axis is replaced on its own: content of 200 by 50 with a setting of (-1, 80) gives
        // 200 by 80.
        const Vector2 set = element->PreferredSetting();
        for (int axis = 0; axis < 2; ++axis)
            if (set[axis] >= 0) size[axis] = set[axis];
    }
    return size;
}

void UiBehaviour::OnDisable() {
    Component::OnDisable();
    // TryCurrent avoids creating a UI system during teardown just to forget something.
    if (auto* ui = UiSystem::TryCurrent()) ui->Forget(this);
}

void UiBehaviour::OnDestroy() {
    Component::OnDestroy();
    if (auto* ui = UiSystem::TryCurrent()) ui->Forget(this);
}

}  // namespace engine
