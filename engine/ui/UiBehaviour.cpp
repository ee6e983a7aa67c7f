#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

Vector2 UiBehaviour::PreferredSizeOf(const GameObject* object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(object->ComponentAt(i));
        if (ui && !ui->IsDestroyed() && ui->Enabled() && ui->ProvidesPreferredSize()) return ui->PreferredSize();
    }
    auto* rt = RectTransform::Of(object);
    return rt ? rt->Size() : Vector2{};
}

void UiBehaviour::OnDisable() {
    Component::OnDisable();
    if (auto* ui = UiSystem::TryCurrent()) ui->Forget(this);
}

void UiBehaviour::OnDestroy() {
    Component::OnDestroy();
    if (auto* ui = UiSystem::TryCurrent()) ui->Forget(this);
}

}  // namespace engine
