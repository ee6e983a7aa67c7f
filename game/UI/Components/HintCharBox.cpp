/*
 * Shows one answer character in three stages held in progress_. SetCharacterInfo, SetProgress and
 * Reset change the state and end in UpdateUI, which derives texts, picture, tint, colours and
 * verdicts from that state alone, so a palette change can simply run it again. Bind comes first,
 * as it supplies the parts and the button.
 */
#include "game/UI/Components/HintCharBox.h"

#include <algorithm>
#include <array>

#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/VerdictMarks.h"
#include "game/UI/Components/VerdictPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void HintCharBox::Bind(const Parts& parts) {
    parts_ = parts;
    // The button must already be on this object: onClick dereferences it unchecked.
    button_ = GetComponent<engine::Button>();
    FollowPalette();
}

engine::Event<>& HintCharBox::onClick() { return button_->OnClick; }

void HintCharBox::SetCharacterInfo(char16_t newCharacter, std::shared_ptr<const Pinyin> newPinyin) {
    character_ = newCharacter;
    pinyin_ = std::move(newPinyin);
    // Going through Reset keeps a new character from appearing with the former one's progress.
    Reset();
}

void HintCharBox::Reset() {
    progress_ = 0;
    if (parts_.selectedIndicator) parts_.selectedIndicator->SetActive(false);
    UpdateUI();
}

void HintCharBox::SetSelected(bool selected) {
    // Judged at the moment of the call: at progress 1 a selected box shows the indicator, at 2 it
    // stays hidden.
    if (parts_.selectedIndicator) parts_.selectedIndicator->SetActive(selected && CanGetHint());
}

void HintCharBox::SetProgress(std::int32_t progress) {
    // Out of range values land on the nearest stage: -1 becomes 0 and 3 becomes 2.
    progress_ = std::clamp(progress, 0, 2);
    UpdateUI();
}

// A reading uncovered is right here in reading and tone; the character uncovered is right here in all
// three. What is still hidden has no mark.
void HintCharBox::UpdateUI() {
    // A hidden part is passed on as Wrong, which relies on that verdict being drawn without a
    // mark.
    constexpr GuessResult Hidden = GuessResult::Wrong, Right = GuessResult::Correct;
    std::array<GuessResult, 3> verdicts{Hidden, Hidden, Hidden};
    std::array<engine::Color, 3> colors{};
    std::shared_ptr<const engine::Picture> picture = parts_.boxBorderSprite;
    engine::Color tint = engine::Color::White();
    if (progress_ == 0) {
        if (parts_.texts) parts_.texts->SetCharacterInfo(0, nullptr);
    } else if (progress_ == 1) {
        picture = parts_.boxSprite;
        if (parts_.texts) parts_.texts->SetCharacterInfo(0, pinyin_.get());
        verdicts = {Hidden, Right, Right};
        // All three colours are filled, though the character's text is still empty at this stage.
        colors.fill(VerdictPalette::Current().at(Right));
    } else {
        picture = parts_.correctBoxSprite;
        tint = VerdictPalette::CurrentCorrectFace();
        if (parts_.texts) parts_.texts->SetCharacterInfo(character_, pinyin_.get());
        verdicts = {Right, Right, Right};
        colors.fill(CorrectForgroundColor);
    }
    Paint({parts_.boxImage, parts_.texts, parts_.verdictMarks}, picture, tint, verdicts, colors);
}

}  // namespace game
