/*
 * Runs the tutorial as one coroutine started from Start, where the progress and the current level
 * decide whether it runs at all. The coroutine drives the panel and awaits its result, and
 * SetBottomVisible brackets that wait. Bind has to come before Start, because the coroutine reads
 * the bound parts.
 */
#include "game/Managers/GuideManager.h"

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "game/UI/Panels/GuidePanel.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void GuideManager::Bind(const Parts& parts) { parts_ = parts; }

void GuideManager::Start() {
    engine::Component::Start();
    const GameProgress* progress = UserProgressManager::Instance()->CurrentProgress();
    // Without a progress record the guide is still offered; only a record that says completed
    // stops it.
    if (progress && progress->IsGuideCompleted) return;
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    if (!level || level->Id() != 0) return;
    StartCoroutine(RunGuide());
}

engine::Routine GuideManager::RunGuide() {
    while (!PanelManager::IsInitialized()) co_await engine::NextFrame();
    // Hidden before the end-of-frame wait, so the bottom area takes no input while the panel is
    // still to open.
    SetBottomVisible(false);
    co_await engine::EndOfFrame();  // the panel manager has registered its templates
    auto result = PanelManager::Instance()->PushWithResult<GuidePanel, bool>(
        [this](GuidePanel& panel) { panel.Setup(parts_.historyContentTransform.Get()); });
    co_await result->WaitUntilDone();
    // Cancellation is tested before the answer is read, so a cancelled panel leaves the progress
    // unmarked.
    if (!result->IsCanceled() && result->Result()) UserProgressManager::Instance()->MarkGuideCompleted();
    SetBottomVisible(true);
}

void GuideManager::SetBottomVisible(bool visible) {
    // With no bottom area bound the guide still runs, only without hiding anything.
    if (!parts_.gamePlayBottomUI) return;
    parts_.gamePlayBottomUI->SetAlpha(visible ? 1.f : 0.f);
    parts_.gamePlayBottomUI->SetInteractable(visible);
    parts_.gamePlayBottomUI->SetBlocksRaycasts(visible);
}

}  // namespace game
