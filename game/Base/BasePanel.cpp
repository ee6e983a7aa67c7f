/*
 * Shows and hides a panel by switching its whole object active or inactive.
 */
#include "game/Base/BasePanel.h"

namespace game {

void BasePanel::OnEnter() { gameObject()->SetActive(true); }

void BasePanel::OnExit() { gameObject()->SetActive(false); }

}  // namespace game
