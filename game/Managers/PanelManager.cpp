#include "game/Managers/PanelManager.h"

#include <algorithm>

#include "game/Base/BasePanelWithResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

void PanelManager::SetMask(engine::Button* mask) {
    raycastPanelMask = mask;
    if (raycastPanelMask) HideMask();
}

void PanelManager::Start() {
    MonoSingleton<PanelManager>::Start();
    for (const auto& panelTemplate : panelPrefabs) panelPrefabDict[panelTemplate.type] = panelTemplate.make;
    if (raycastPanelMask) Listen(raycastPanelMask->OnClick, [this] { HandleBackgroundClick(); });
}

void PanelManager::PushInternal(BasePanel* panel) {
    if (!panelStack.empty()) panelStack.back()->OnPause();
    panelStack.push_back(panel);
    panel->gameObject()->SetAsLastSibling();
    ShowMask(panel->MaskType());
    dismissOnBackgroundClick = panel->DismissOnBackgroundClick();
    panel->OnEnter();
}

void PanelManager::ShowMask(PanelMaskType maskType) {
    if (!raycastPanelMask) return;
    if (maskType == PanelMaskType::None) return HideMask();
    engine::GameObject* mask = raycastPanelMask->gameObject();
    mask->SetActive(true);
    mask->SetAsLastSibling();
    const int target = panelStack.empty() ? static_cast<int>(gameObject()->ChildCount())
                                          : panelStack.back()->gameObject()->SiblingIndex();
    mask->SetSiblingIndex(target);
}

void PanelManager::HideMask() { raycastPanelMask->gameObject()->SetActive(false); }

void PanelManager::Pop() {
    if (panelStack.empty()) return;
    BasePanel* panel = panelStack.back();
    panelStack.pop_back();
    if (auto* provider = dynamic_cast<IPanelResultProviderBase*>(panel); provider && provider->HasPendingResult())
        provider->CancelResult();
    panel->OnExit();
    if (panelStack.empty()) {
        dismissOnBackgroundClick = true;
        if (raycastPanelMask) HideMask();
        return;
    }
    BasePanel* top = panelStack.back();
    dismissOnBackgroundClick = top->DismissOnBackgroundClick();
    ShowMask(top->MaskType());
    top->OnResume();
}

void PanelManager::PopAll() {
    while (!panelStack.empty()) Pop();
}

void PanelManager::HandleBackgroundClick() {
    if (!dismissOnBackgroundClick) return;
    if (cancelSound_) cancelSound_();
    Pop();
}

bool PanelManager::IsOpen(const BasePanel* panel) const {
    return std::find(panelStack.begin(), panelStack.end(), panel) != panelStack.end();
}

void PanelManager::RefuseMissingTemplate(const std::string& panelClass) {
    engine::Log::Warning("No panel template for {0} in this scene; it is not opened.", panelClass);
}

void PanelManager::RefuseOpenPanel(const std::string& panelClass) {
    engine::Log::Warning("{0} is already open; it is not opened twice.", panelClass);
}

}  // namespace game
