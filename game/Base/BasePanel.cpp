/*
 * Shows and hides a panel by switching its whole game object on and off.
 */
#include "game/Base/BasePanel.h"

#include "game/Managers/PanelManager.h"

namespace game {

void BasePanel::OnEnter() { gameObject()->SetActive(true); }

void BasePanel::OnExit() { gameObject()->SetActive(false); }

bool BasePanel::IsTopPanel() const {
    // The check comes first, so without a panel manager the answer is false.
    return PanelManager::IsInitialized() && PanelManager::Instance()->GetTopPanel() == this;
}

}  // namespace game
