#pragma once
// HelpPanel: the page of rules, opened from the heads-up bar's help button, in the verdict colours of
// the palette the settings ask for and with the verdict marks. Its close button and a click on the
// background close it.
#include <string>

#include "game/Base/BasePanel.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class HelpPanel : public BasePanel {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* closeButton = nullptr;
        engine::Text* rulesText = nullptr;  // filled on every opening
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    // The rules as rich text, with the colours named in the standard or the colour-blind palette.
    static std::string Rules(bool colorBlind);

    void OnEnter() override;
    void OnExit() override;

private:
    void OnCloseButtonClicked();

    engine::Subscription closeSubscription_;
    Parts parts_;
};

}  // namespace game
