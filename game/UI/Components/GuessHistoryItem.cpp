/*
 * Fills a guess row with one box per character and gives the row a single label for screen
 * readers, built from the same outcome.
 */
#include "game/UI/Components/GuessHistoryItem.h"

#include "game/UI/Components/GuessCharBox.h"
#include "game/Utils/GuessOutcome.h"
#include "engine/text/Utf.h"
#include "engine/ui/AccessibleLabel.h"

namespace game {

namespace {

// `wrong` lets the tone be called simply not right, where a character or reading is said not to be
// in the answer.
const char* Word(GuessResult verdict, const char* wrong = "不在答案中") {
    switch (verdict) {
    case GuessResult::Correct: return "正确";
    case GuessResult::Exist: return "位置不对";
    case GuessResult::Wrong: break;
    }
    return wrong;
}

std::string SpokenCharacter(const CharacterHitResult& result) {
    std::string said = engine::Utf16ToUtf8(std::u16string(1, result.Character));
    if (result.Pinyin && !result.Pinyin->Letters().empty()) said += " " + engine::Utf16ToUtf8(result.Pinyin->Marked());
    const GuessResult tone = result.ToneHitResult();
    // Three equal verdicts need one word: a fully correct 好 is read "好 hǎo 正确". If all three are
    // wrong, the default wording is used, not the tone's own.
    if (result.CharHitResult == result.PinyinHitResult && result.PinyinHitResult == tone)
        return said + " " + Word(tone);
    return said + " 字" + Word(result.CharHitResult) + "，拼音" + Word(result.PinyinHitResult) + "，声调" + Word(tone, "不对");
}

}  // namespace

void GuessHistoryItem::SetContent(const GuessOutcome& outcome) {
    // Boxes are appended in the outcome's order, so box k is child k only if the row had no
    // children before.
    for (const CharacterHitResult& result : outcome.Characters)
        engine::Instantiate(parts_.characterBoxPrefab, gameObject())->SetCharacterInfo(result);
    // An existing label is reused, so the row keeps one label with the latest text.
    engine::AccessibleLabel* label = GetComponent<engine::AccessibleLabel>();
    if (!label) label = gameObject()->AddComponent<engine::AccessibleLabel>();
    label->SetLabel(Spoken(outcome));
}

std::string GuessHistoryItem::Spoken(const GuessOutcome& outcome) {
    std::string said;
    for (const CharacterHitResult& result : outcome.Characters) said += (said.empty() ? "" : "；") + SpokenCharacter(result);
    return said;
}

}  // namespace game
