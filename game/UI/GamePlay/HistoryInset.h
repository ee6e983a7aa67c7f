#pragma once
// HistoryInset: while a level's ending shows (won or revealed), the guess history's bottom edge stands
// higher, clear of the ending bar's share, statistics and pun buttons, and the list is scrolled to its
// newest row (the winning guess or the revealed answer); back in place when a level is played. While
// the keyboard is up the edge stands higher still, by the board lift's share (SetLift).
#include "game/DataTypes/GameState.h"
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class HistoryInset : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::RectTransform* historyArea = nullptr;
        engine::ScrollRect* scrollRect = nullptr;
        float playingBottom = 0;   // the area's bottom offset while playing, in canvas units
        float endingBottom = 0;    // and while the ending shows
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    void SetLift(float units);   // raises the bottom edge above where the state puts it
    engine::RectTransform* Area() const { return parts_.historyArea; }
    engine::ScrollRect* Scroll() const { return parts_.scrollRect; }

protected:
    void Start() override;   // follows the level play's state

private:
    void Apply(GameState state);
    void Place();

    Parts parts_;
    bool ending_ = false;
    float lift_ = 0;
};

}  // namespace game
