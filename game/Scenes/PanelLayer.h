#pragma once
// PanelLayer: a scene's panel stack as the editor would set it up: a full-screen canvas above the
// scene's screens holding the PanelManager, its click-catching mask (hidden until a panel wants it)
// and the templates of the panels the scene opens. Panels are made under it on first use.
#include <vector>

#include "game/Managers/PanelManager.h"

namespace game {

struct PanelLayer {
    static constexpr int SortingOrder = 100;  // above the screens, below the keyboard and toasts

    static PanelManager* Build(std::vector<PanelTemplate> templates);
};

}  // namespace game
