#pragma once
// BasePanel: the base of every modal panel on the panel stack (PanelManager). The stack calls the
// steps below; a panel resets itself in its setup, OnEnter and OnExit, since one object per panel
// class is reused for every opening. Overrides of OnEnter and OnExit call the base step.
#include "game/Base/PanelMaskType.h"
#include "engine/core/Component.h"

namespace game {

class BasePanel : public engine::Component {
public:
    virtual bool DismissOnBackgroundClick() const { return true; }  // a click on the mask closes it
    virtual PanelMaskType MaskType() const { return PanelMaskType::Default; }
    virtual void Init() {}      // not called by the stack
    virtual void OnPause() {}   // another panel was pushed above this one
    virtual void OnResume() {}  // this panel is the top again
    virtual void OnEnter();     // shows the panel
    virtual void OnExit();      // hides the panel
};

}  // namespace game
