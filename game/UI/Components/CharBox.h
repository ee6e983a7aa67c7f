#pragma once
// CharBox: what the two character boxes share (a guess row's GuessCharBox, the hint panel's
// HintCharBox): a face picture tinted on the box's image, three lines of text and the verdict marks
// that need no colour, all painted again when the colour-blind switch changes.
#include <array>
#include <memory>

#include "game/Utils/GuessResult.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Picture;
}  // namespace engine

namespace game {

class CharBoxTextController;
class VerdictMarks;

class CharBox : public engine::Component {
public:
    // The parts both boxes paint: within the box's own object.
    struct Face {
        engine::Image* boxImage = nullptr;
        CharBoxTextController* texts = nullptr;   // on the same object: the three lines of text
        VerdictMarks* verdictMarks = nullptr;     // optional
    };

protected:
    void FollowPalette();      // Repaint on every change of the colour-blind switch
    virtual void Repaint() = 0;
    // The face picture and its tint, then the colours of the three texts (character, reading, tone)
    // and the marks of the three verdicts.
    static void Paint(const Face& face, const std::shared_ptr<const engine::Picture>& picture, engine::Color tint,
                      const std::array<GuessResult, 3>& verdicts, const std::array<engine::Color, 3>& colors);
};

}  // namespace game
