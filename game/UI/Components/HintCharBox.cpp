#include "game/UI/Components/HintCharBox.h"

#include <algorithm>

#include "game/UI/Components/CharBoxTextController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void HintCharBox::Bind() {
    button = GetComponent<engine::Button>();
    textController = GetComponent<CharBoxTextController>();
}

engine::Event<>& HintCharBox::onClick() { return button->OnClick; }

void HintCharBox::SetCharacterInfo(char16_t newCharacter, std::shared_ptr<const Pinyin> newPinyin) {
    character = newCharacter;
    pinyin = std::move(newPinyin);
    Reset();
}

void HintCharBox::Reset() {
    progress_ = 0;
    if (selectedIndicator) selectedIndicator->SetActive(false);
    UpdateUI();
}

void HintCharBox::SetSelected(bool selected) {
    if (selectedIndicator) selectedIndicator->SetActive(selected && CanGetHint());
}

void HintCharBox::SetProgress(std::int32_t progress) {
    progress_ = std::clamp(progress, 0, 2);
    UpdateUI();
}

void HintCharBox::UpdateUI() {
    if (progress_ == 0) {
        boxImage->SetSprite(boxBorderSprite);
        if (textController) textController->SetCharacterInfo(0, nullptr);
        return;
    }
    if (progress_ == 1) {
        boxImage->SetSprite(boxSprite);
        if (textController) textController->SetCharacterInfo(0, pinyin.get());
        pinyinText->SetColor(CorrectColor);
        toneText->SetColor(CorrectColor);
        return;
    }
    boxImage->SetSprite(correctBoxSprite);
    if (textController) textController->SetCharacterInfo(character, pinyin.get());
    for (engine::Text* text : {characterText, pinyinText, toneText}) text->SetColor(CorrectForgroundColor);
}

}  // namespace game
