#include "game/UI/Components/GuessCharBox.h"

#include "game/UI/Components/CharBoxTextController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

const std::map<GuessResult, engine::Color>& GuessCharBox::TextColorMap() {
    static const std::map<GuessResult, engine::Color> map{
        {GuessResult::Correct, {0.49411765f, 0.8f, 0.5058824f, 1.0f}},         // #7ECC81
        {GuessResult::Exist, {0.92941177f, 0.5764706f, 0.40392157f, 1.0f}},    // #ED9367
        {GuessResult::Wrong, {0.5254902f, 0.5411765f, 0.5686275f, 1.0f}},      // #868A91
    };
    return map;
}

void GuessCharBox::Bind() { textController = GetComponent<CharBoxTextController>(); }

void GuessCharBox::SetCharacterInfo(const CharacterHitResult& hitResult) {
    textController->SetCharacterInfo(hitResult.Character, hitResult.Pinyin.get());
    const bool correct = hitResult.CharHitResult == GuessResult::Correct;
    boxImage->SetSprite(correct ? boxCorrectSprite : boxSprite);
    if (correct) {
        for (engine::Text* text : {characterText, pinyinText, toneText}) text->SetColor(CorrectForgroundColor);
        return;
    }
    const auto& colors = TextColorMap();
    characterText->SetColor(colors.at(hitResult.CharHitResult));
    pinyinText->SetColor(colors.at(hitResult.PinyinHitResult));
    toneText->SetColor(colors.at(hitResult.IsToneCorrect ? hitResult.PinyinHitResult : GuessResult::Wrong));
}

}  // namespace game
