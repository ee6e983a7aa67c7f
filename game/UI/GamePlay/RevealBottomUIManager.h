#pragma once
// RevealBottomUIManager: the reveal bar after a failed level: reveal the answer directly, or after
// a rewarded video where the level needs one, or go on to the next level without revealing.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class RevealBottomUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* revealButton = nullptr;
        engine::Button* adButton = nullptr;
        engine::Button* nextButton = nullptr;
    };
    void Bind(const Parts& parts);  // also: wires the three buttons
    const Parts& BoundParts() const { return parts_; }
    void Setup();  // entering Failed
    void UpdateUI();
    void OnRevealButtonClicked();
    void OnAdButtonClicked();
    void OnNextButtonClicked();
    bool NeedPresentAd() const { return needPresentAd_; }

private:
    bool needPresentAd_ = false;
    Parts parts_;
};

}  // namespace game
