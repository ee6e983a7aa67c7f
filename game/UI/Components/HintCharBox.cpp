#include "game/UI/Components/HintCharBox.h"

#include <algorithm>
#include <array>

#include "game/Managers/SettingsManager.h"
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
    button_ = GetComponent<engine::Button>();
    if (auto* settings = SettingsManager::Instance()) Listen(settings->OnColorBlindModeChanged, [this](bool) { UpdateUI(); });
}

engine::Event<>& HintCharBox::onClick() { return button_->OnClick; }

void HintCharBox::SetCharacterInfo(char16_t newCharacter, std::shared_ptr<const Pinyin> newPinyin) {
    character_ = newCharacter;
    pinyin_ = std::move(newPinyin);
    Reset();
}

void HintCharBox::Reset() {
    progress_ = 0;
    if (parts_.selectedIndicator) parts_.selectedIndicator->SetActive(false);
    UpdateUI();
}

void HintCharBox::SetSelected(bool selected) {
    if (parts_.selectedIndicator) parts_.selectedIndicator->SetActive(selected && CanGetHint());
}

void HintCharBox::SetProgress(std::int32_t progress) {
    progress_ = std::clamp(progress, 0, 2);
    UpdateUI();
}

// A reading uncovered is right here in reading and tone; the character uncovered is right here in all
// three. What is still hidden has no mark.
void HintCharBox::UpdateUI() {
    constexpr GuessResult Hidden = GuessResult::Wrong, Right = GuessResult::Correct;
    std::array<GuessResult, 3> verdicts{Hidden, Hidden, Hidden};
    std::array<engine::Color, 3> colors{};
    if (progress_ == 0) {
        parts_.boxImage->SetSprite(parts_.boxBorderSprite);
        parts_.boxImage->SetColor(engine::Color::White());
        if (parts_.texts) parts_.texts->SetCharacterInfo(0, nullptr);
    } else if (progress_ == 1) {
        parts_.boxImage->SetSprite(parts_.boxSprite);
        parts_.boxImage->SetColor(engine::Color::White());
        if (parts_.texts) parts_.texts->SetCharacterInfo(0, pinyin_.get());
        verdicts = {Hidden, Right, Right};
        colors.fill(VerdictPalette::Current().at(Right));
    } else {
        parts_.boxImage->SetSprite(parts_.correctBoxSprite);
        parts_.boxImage->SetColor(VerdictPalette::CurrentCorrectFace());
        if (parts_.texts) parts_.texts->SetCharacterInfo(character_, pinyin_.get());
        verdicts = {Right, Right, Right};
        colors.fill(CorrectForgroundColor);
    }
    if (parts_.texts) parts_.texts->SetColors(colors);
    if (parts_.verdictMarks) parts_.verdictMarks->Show(verdicts, colors);
}

}  // namespace game
