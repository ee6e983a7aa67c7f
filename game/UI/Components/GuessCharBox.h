#pragma once
// GuessCharBox: one box of a guess history row. Its picture and the colours of its three texts come
// from the verdicts on one guessed character: a character right in its place turns the whole box to
// the correct look (green, or blue in the colour-blind palette); otherwise the character, the syllable and the tone mark are each coloured green,
// orange or grey in the palette the settings ask for (VerdictPalette), and each verdict also shows as a
// mark that needs no colour (VerdictMarks). A change of palette recolours the box at once.
#include <map>
#include <memory>
#include <optional>

#include "game/UI/Components/CharBox.h"
#include "game/Utils/CharacterHitResult.h"
#include "engine/core/Color.h"

namespace engine {
class Image;
class Picture;
class Text;
}  // namespace engine

namespace game {

class CharBoxTextController;
class VerdictMarks;

class GuessCharBox : public CharBox {
public:
    static constexpr engine::Color CorrectForgroundColor{1.0f, 0.99215686f, 0.9529412f, 1.0f};   // #FFFDF3
    static const std::map<GuessResult, engine::Color>& TextColorMap();   // the standard palette

    // What the builder hands over, once, before the first frame.
    struct Parts {
        std::shared_ptr<const engine::Picture> boxSprite;
        std::shared_ptr<const engine::Picture> boxCorrectSprite;   // drawn white, tinted with the palette's correct face
        engine::Image* boxImage = nullptr;
        CharBoxTextController* texts = nullptr;   // on the same object: the three lines of text
        VerdictMarks* verdictMarks = nullptr;   // optional
    };
    void Bind(const Parts& parts);   // also follows the palette switch
    const Parts& BoundParts() const { return parts_; }

    void SetCharacterInfo(const CharacterHitResult& hitResult);

private:
    void ApplyColors();
    void Repaint() override { ApplyColors(); }

    std::optional<CharacterHitResult> shown_;
    Parts parts_;
};

}  // namespace game
