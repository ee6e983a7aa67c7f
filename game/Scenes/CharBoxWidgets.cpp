/*
 * Fills a character box with its text layers and its verdict marks. Each function adds a
 * controller component to the box, builds the child objects and hands them over with Bind, after
 * which the controller has what it works on. The two do not depend on each other.
 */
#include "game/Scenes/CharBoxWidgets.h"

#include <array>

#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/VerdictMarks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToneMarkLayout.h"

namespace game {

using namespace ScreenWidgets;

namespace {

constexpr float PinyinSize = 40, ToneSize = 40, CharacterSize = 76;

// Where each layer's mark stands in the box, by VerdictMarks::Layer, and how many dots its dotted form has.
struct MarkPlace {
    const char* name;
    float top;
    engine::Vector2 size;
    // Sideways offset handed to FromTop; of the three marks only ToneMark has one, 50.
    float x;
    int dots;
};
// The tone's mark keeps clear of the rounded corner and, above the syllable's line, of the tone mark
// over its last vowel (the ǒ of suǒ).
constexpr std::array<MarkPlace, 3> MarkPlaces{{{"CharacterMark", 148, {90, 7}, 0, 7},
                                               {"ReadingMark", 66, {72, 7}, 0, 6},
                                               {"ToneMark", 8, {26, 7}, 50, 3}}};

}  // namespace

CharBoxTextController* CharBoxWidgets::AddTexts(engine::RectTransform* box) {
    engine::GameObject* go = box->gameObject();
    auto* texts = go->AddComponent<CharBoxTextController>();
    engine::Text* pinyinText = AddText(FromTop("Pinyin", go, 18, {BoxSize.x, 52})->gameObject(), "", PinyinSize, engine::Color::White());
    // Keeps the syllable on one line even when it is wider than the box. With rich text off as
    // well, characters that look like tags are shown as they are.
    pinyinText->SetWrap(false);
    pinyinText->SetRichText(false);
    engine::RectTransform* tone = FromTop("Tone", go, 18, {60, 52});
    // The 52 here must equal the height given to the tone's rectangle above, and ToneSize the font
    // size below; changing one alone would compute the pivot for another layout.
    tone->SetPivot({0.5f, engine::ToneMarkLayout::PivotY(52, ToneSize)});
    engine::Text* toneText = AddText(tone->gameObject(), "", ToneSize, engine::Color::White());
    engine::Text* characterText =
        AddText(FromTop("Character", go, 64, {BoxSize.x, 96})->gameObject(), "", CharacterSize, engine::Color::White());
    texts->Bind({.characterText = characterText, .pinyinText = pinyinText, .toneText = toneText});
    return texts;
}

VerdictMarks* CharBoxWidgets::AddVerdictMarks(engine::RectTransform* box) {
    auto* marks = box->gameObject()->AddComponent<VerdictMarks>();
    // Built on the first call and shared by all boxes, so the sprites are made once. The image
    // pointers stay null here because they differ from box to box.
    static const std::array<VerdictMarks::Mark, 3> sprites = [] {
        std::array<VerdictMarks::Mark, 3> made;
        for (std::size_t layer = 0; layer < MarkPlaces.size(); ++layer) {
            const MarkPlace& place = MarkPlaces[layer];
            const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
            // A radius of half the height, 7 / 2 = 3.5, rounds the ends of the bar completely.
            made[layer] = {nullptr, SpriteFactory::RoundedBox(w, h, place.size.y / 2, engine::Color::White()),
                           SpriteFactory::DottedBar(w, h, place.dots)};
        }
        return made;
    }();
    // Takes a copy of the shared array, so the image pointers set below belong to this box alone.
    VerdictMarks::Parts parts{.marks = sprites};
    for (std::size_t layer = 0; layer < MarkPlaces.size(); ++layer) {
        const MarkPlace& place = MarkPlaces[layer];
        auto* image = FromTop(place.name, box->gameObject(), place.top, place.size, place.x)->gameObject()->AddComponent<engine::Image>();
        // The marks are decoration and must not catch touches meant for the box.
        image->SetRaycastTarget(false);
        parts.marks[layer].image = image;
        // Marks start hidden, so a box without a verdict shows none.
        image->gameObject()->SetActive(false);
    }
    marks->Bind(parts);
    return marks;
}

}  // namespace game
