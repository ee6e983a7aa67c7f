/*
 * Turns the verdicts on one guessed character into a box picture, text colours and marks.
 * SetCharacterInfo keeps a copy of the result in shown_, so ApplyColors can paint it again when
 * the palette changes.
 */
#include "game/UI/Components/GuessCharBox.h"

#include <array>

#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/VerdictMarks.h"
#include "game/UI/Components/VerdictPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

const std::map<GuessResult, engine::Color>& GuessCharBox::TextColorMap() { return VerdictPalette::Standard(); }

void GuessCharBox::Bind(const Parts& parts) {
    parts_ = parts;
    FollowPalette();
}

void GuessCharBox::SetCharacterInfo(const CharacterHitResult& hitResult) {
    parts_.texts->SetCharacterInfo(hitResult.Character, hitResult.Pinyin.get());
    shown_ = hitResult;
    ApplyColors();
}

void GuessCharBox::ApplyColors() {
    // The palette can change after Bind but before a result has been set.
    if (!shown_) return;
    const CharacterHitResult& hit = *shown_;
    // The character's verdict alone decides the whole box's look; reading and tone are not
    // consulted.
    const bool correct = hit.CharHitResult == GuessResult::Correct;
    const auto& colors = VerdictPalette::Current();
    // The order character, reading, tone is the one Paint expects for both verdicts and colours.
    const std::array verdicts{hit.CharHitResult, hit.PinyinHitResult, hit.ToneHitResult()};
    std::array<engine::Color, 3> layerColors{};
    for (std::size_t layer = 0; layer < verdicts.size(); ++layer)
        layerColors[layer] = correct ? CorrectForgroundColor : colors.at(verdicts[layer]);
    Paint({parts_.boxImage, parts_.texts, parts_.verdictMarks}, correct ? parts_.boxCorrectSprite : parts_.boxSprite,
          correct ? VerdictPalette::CurrentCorrectFace() : engine::Color::White(), verdicts, layerColors);
}

}  // namespace game
