/*
 * Fills and colours the three texts of a character box and places the tone mark by measuring the
 * syllable. The pinyin text must be set before the mark is placed, because the vowel's position is
 * read from that text's layout.
 */
#include "game/UI/Components/CharBoxTextController.h"

#include <stdexcept>
#include <string>

#include "game/DataTypes/Pinyin.h"
#include "engine/text/Utf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToneMarkLayout.h"

namespace game {

void CharBoxTextController::SetColors(const std::array<engine::Color, 3>& colors) {
    parts_.characterText->SetColor(colors[0]);
    parts_.pinyinText->SetColor(colors[1]);
    parts_.toneText->SetColor(colors[2]);
}

void CharBoxTextController::SetCharacterInfo(char16_t character, const Pinyin* pinyin) {
    parts_.characterText->SetText(character == 0 ? std::string() : engine::Utf16ToUtf8(std::u16string(1, character)));
    if (!pinyin) {
        parts_.pinyinText->SetText("");
        parts_.toneText->SetText("");
        return;
    }
    parts_.pinyinText->SetText(engine::Utf16ToUtf8(pinyin->Value()));
    parts_.toneText->SetText(engine::Utf16ToUtf8(pinyin->Tone()));
    // A negative index means no letter carries the mark, so the tone text stays where it was.
    if (pinyin->ToneIndex() < 0) return;
    engine::RectTransform* tone = parts_.toneText->rectTransform();
    // Placing the mark afresh each time keeps the raise for ü from adding up when a box is filled
    // again.
    tone->SetWorldPosition(GetCharWorldCenter(parts_.pinyinText, pinyin->ToneIndex()));
    // Over ü the mark clears the two dots: a fixed share of the syllable's size, so it looks the same
    // at every window size.
    if (pinyin->HasToneOffset())
        tone->SetWorldPosition(tone->WorldPosition() +
                               engine::Vector2{0, engine::ToneMarkLayout::UmlautRaise * parts_.pinyinText->FontSize() *
                                                      parts_.pinyinText->rectTransform()->Geometry().scale.y});
}

engine::Vector2 CharBoxTextController::GetCharWorldCenter(engine::Text* text, int index) {
    if (!text) throw std::invalid_argument("text");
    // The text may have been changed a moment ago; without this the centre could come from the
    // former syllable's layout.
    text->ForceMeshUpdate();
    return text->GetCharWorldCenter(index);
}

}  // namespace game
