#pragma once
// VerdictPalette: the colours of the three verdicts. The standard palette is green, orange and grey;
// green and orange look alike to red-green colour-blind players, so the colour-blind palette (the
// "色弱模式" switch) uses blue, amber and the same grey, which stay apart under protanopia,
// deuteranopia and tritanopia. Every verdict also carries a mark that needs no colour (VerdictMarks).
#include <map>
#include <string>

#include "game/Utils/GuessResult.h"
#include "engine/core/Color.h"

namespace game {

class VerdictPalette {
public:
    using Colors = std::map<GuessResult, engine::Color>;

    static const Colors& Standard();    // #7ECC81, #ED9367, #868A91
    static const Colors& ColorBlind();  // #5AAAFF, #FFB000, #868A91
    // The palette the settings ask for (the standard one when no settings exist yet).
    static const Colors& Current();

    // The face of a box whose character is right, behind #FFFDF3 text (5.7:1 and 6.4:1).
    static constexpr engine::Color StandardCorrectFace{0.18f, 0.45f, 0.24f, 1};    // #2E733D
    static constexpr engine::Color ColorBlindCorrectFace{0.11f, 0.37f, 0.66f, 1};  // #1C5EA8
    static engine::Color CurrentCorrectFace();

    // Rich-text markup showing `word` in `color`: "<color=#rrggbb>word</color>". Texts that name a
    // verdict's colour take it from here rather than writing the colour again.
    static std::string Markup(engine::Color color, const std::string& word);
    // The green the texts on the white cards name a right verdict in (the tutorial's own word).
    static constexpr engine::Color StandardCorrectText{0x65 / 255.f, 0xc4 / 255.f, 0x69 / 255.f, 1};  // #65C469
};

}  // namespace game
