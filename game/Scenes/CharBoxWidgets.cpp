#include "game/Scenes/CharBoxWidgets.h"

#include "game/Scenes/ScreenWidgets.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToneMarkLayout.h"

namespace game {

using namespace ScreenWidgets;

namespace {

constexpr float PinyinSize = 40, ToneSize = 40, CharacterSize = 76;

}  // namespace

CharBoxTextController* CharBoxWidgets::AddTexts(engine::RectTransform* box) {
    engine::GameObject* go = box->gameObject();
    auto* texts = go->AddComponent<CharBoxTextController>();
    texts->pinyinText = AddText(FromTop("Pinyin", go, 18, {BoxSize.x, 52})->gameObject(), "", PinyinSize, engine::Color::White());
    texts->pinyinText->SetWrap(false);
    texts->pinyinText->SetRichText(false);
    engine::RectTransform* tone = FromTop("Tone", go, 18, {60, 52});
    tone->SetPivot({0.5f, engine::ToneMarkLayout::PivotY(52, ToneSize)});
    texts->toneText = AddText(tone->gameObject(), "", ToneSize, engine::Color::White());
    texts->characterText = AddText(FromTop("Character", go, 64, {BoxSize.x, 96})->gameObject(), "", CharacterSize, engine::Color::White());
    return texts;
}

}  // namespace game
