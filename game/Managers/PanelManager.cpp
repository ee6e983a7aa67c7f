/*
 * Runs the life of modal panels: made once, pushed, paused, resumed and popped. The vector
 * panelStack_ decides what is open, and after each push or pop the mask and
 * dismissOnBackgroundClick_ are set again from the panel on top. Push and Update both create
 * panels into panelObjectDict_, so whichever comes first spares the other the work. Mask and
 * templates must be set before Start, which registers them.
 */
#include "game/Managers/PanelManager.h"

#include <algorithm>

#include "game/Base/BasePanelWithResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace game {

void PanelManager::SetMask(engine::Button* mask) {
    raycastPanelMask_ = mask;
    if (raycastPanelMask_) HideMask();
}

void PanelManager::Start() {
    MonoSingleton<PanelManager>::Start();
    // Of two templates for the same class, the later one wins.
    for (const auto& panelTemplate : panelPrefabs_) panelPrefabDict_[panelTemplate.type] = panelTemplate.make;
    if (raycastPanelMask_) Listen(raycastPanelMask_->OnClick, [this] { HandleBackgroundClick(); });
    // Escape on a desktop keyboard (no text field taking it) closes the top panel as a background click would.
    Listen(engine::UiSystem::Current().OnUnclaimedKey, [this](engine::Key key) {
        // With an empty stack dismissOnBackgroundClick_ is true, so without the open-panel check
        // Escape would play the cancel sound with nothing to close.
        if (key == engine::Key::Escape && IsAnyPanelOpen()) HandleBackgroundClick();
    });
}

void PanelManager::Update() {
    if (settleFrames_ > 0) {
        --settleFrames_;
        return;
    }
    if (!panelStack_.empty()) return;
    for (const auto& [type, make] : panelPrefabDict_) {
        if (panelObjectDict_.contains(type)) continue;
        if (BasePanel* panel = engine::Instantiate(make, gameObject())) {
            panelObjectDict_[type] = panel;
            panel->gameObject()->SetActive(false);   // as after its first closing: shown when pushed
        }
        return;   // one a frame
    }
}

// The panel goes on the stack and to the end of the siblings before ShowMask, which reads its
// position there. OnEnter comes last, when mask and dismiss flag already fit the panel.
void PanelManager::PushInternal(BasePanel* panel) {
    if (!panelStack_.empty()) panelStack_.back()->OnPause();
    panelStack_.push_back(panel);
    panel->gameObject()->SetAsLastSibling();
    ShowMask(panel->MaskType());
    dismissOnBackgroundClick_ = panel->DismissOnBackgroundClick();
    panel->OnEnter();
}

void PanelManager::ShowMask(PanelMaskType maskType) {
    if (!raycastPanelMask_) return;
    if (maskType == PanelMaskType::None) return HideMask();
    engine::GameObject* mask = raycastPanelMask_->gameObject();
    mask->SetActive(true);
    // Moving the mask to the end first keeps it from counting in the panel's index. From [mask, A,
    // B] it becomes [A, B, mask]; B has index 1, and the mask put at 1 gives [A, mask, B].
    mask->SetAsLastSibling();
    const int target = panelStack_.empty() ? static_cast<int>(gameObject()->ChildCount())
                                          : panelStack_.back()->gameObject()->SiblingIndex();
    mask->SetSiblingIndex(target);
}

// Needs a mask: callers check the pointer first.
void PanelManager::HideMask() { raycastPanelMask_->gameObject()->SetActive(false); }

void PanelManager::Pop() {
    if (panelStack_.empty()) return;
    BasePanel* panel = panelStack_.back();
    // Off the stack before the callbacks below, so code they run no longer sees this panel as
    // open.
    panelStack_.pop_back();
    // A result still pending is cancelled so that its opener stops waiting; one already given is
    // left alone.
    if (auto* provider = dynamic_cast<IPanelResultProviderBase*>(panel); provider && provider->HasPendingResult())
        provider->CancelResult();
    panel->OnExit();
    if (panelStack_.empty()) {
        dismissOnBackgroundClick_ = true;
        if (raycastPanelMask_) HideMask();
        return;
    }
    BasePanel* top = panelStack_.back();
    dismissOnBackgroundClick_ = top->DismissOnBackgroundClick();
    ShowMask(top->MaskType());
    top->OnResume();
}

// Each panel uncovered on the way gets OnResume before its own OnExit.
void PanelManager::PopAll() {
    while (!panelStack_.empty()) Pop();
}

void PanelManager::HandleBackgroundClick() {
    if (!dismissOnBackgroundClick_) return;
    if (cancelSound_) cancelSound_();
    Pop();
}

bool PanelManager::IsOpen(const BasePanel* panel) const {
    return std::find(panelStack_.begin(), panelStack_.end(), panel) != panelStack_.end();
}

void PanelManager::RefuseMissingTemplate(const std::string& panelClass) {
    engine::Log::Warning("No panel template for {0} in this scene; it is not opened.", panelClass);
}

// After either refusal Push does nothing, and PushWithResult returns a cancelled result.
void PanelManager::RefuseOpenPanel(const std::string& panelClass) {
    engine::Log::Warning("{0} is already open; it is not opened twice.", panelClass);
}

}  // namespace game
