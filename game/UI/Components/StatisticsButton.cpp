/*
 * Connects the button's click to pushing StatisticsPanel; the button must be assigned before Bind,
 * which uses it unchecked.
 */
#include "game/UI/Components/StatisticsButton.h"

#include "game/Managers/PanelManager.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "engine/ui/Button.h"

namespace game {

void StatisticsButton::Bind() {
    Listen(button->OnClick, [] { PanelManager::Instance()->Push<StatisticsPanel>(); });
}

}  // namespace game
