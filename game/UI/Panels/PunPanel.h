#pragma once
// PunPanel: the pun of the level just won or revealed, opened from the ending bar: the level's
// explanation, and the answer's syllables one per line with the reference word's characters laid
// against them (PunAlignment), the shared syllables highlighted and marked ＝ (same sound) or ≈ (same
// letters, another tone).
#include "game/Base/BasePanel.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ImageLevelData;

class PunPanel : public BasePanel {
public:
    static constexpr const char* HighlightColor = "#338045";  // dark green, 5:1 on the white card

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Text* explanationText = nullptr;
        engine::Text* alignmentText = nullptr;
        engine::Button* closeButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    void OnEnter() override;  // shows the catalogue's current level
    void OnExit() override;
    void Show(const ImageLevelData& level);

private:
    engine::Subscription closeSubscription_;
    Parts parts_;
};

}  // namespace game
