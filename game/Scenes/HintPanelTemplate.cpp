/*
 * Builds the hint panel and the boxes it shows. Make lays out a card with an intro, an empty row
 * and three buttons, binds them to a HintPanel on the card's parent and leaves the panel inactive.
 * MakeBox is handed over as the box prefab, so the row gets its boxes when that prefab is used,
 * not while Make runs. A box comes out bound to its sprites, texts and verdict marks, with its
 * selection bar hidden.
 */
#include "game/Scenes/HintPanelTemplate.h"

#include <string>

#include "game/Scenes/CharBoxWidgets.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/CharBoxTextController.h"
#include "game/UI/Components/HintCharBox.h"
#include "game/UI/Panels/HintPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr float CardWidth = 940, CardHeight = 760;
constexpr engine::Vector2 IndicatorSize{120, 14};   // a bar under the chosen box
constexpr float IndicatorGap = 14;

}  // namespace

HintCharBox* HintPanelTemplate::MakeBox(engine::GameObject* row) {
    const engine::Vector2 size = CharBoxWidgets::BoxSize;
    // The number is the row's child count before this box joins it, so an empty row gets Box0
    // first. Inactive children count too.
    RectTransform* rt = RectTransform::Create("Box" + std::to_string(row->ChildCount()), row);
    rt->SetSizeDelta(size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    AddButton(rt->gameObject());
    CharBoxTextController* texts = CharBoxWidgets::AddTexts(rt);
    // The negative offset hangs the bar below the box: its lower edge is 28 units under the box
    // (14 of gap plus 14 of height), its upper edge 14 under.
    RectTransform* ring = FromBottom("Selected", rt->gameObject(), -IndicatorGap - IndicatorSize.y, IndicatorSize);
    static const auto ringSprite = SpriteFactory::RoundedBox(static_cast<int>(IndicatorSize.x), static_cast<int>(IndicatorSize.y), 7,
                                                             palette::Accent);
    auto* ringImage = ring->gameObject()->AddComponent<engine::Image>();
    ringImage->SetSprite(ringSprite);
    ringImage->SetRaycastTarget(false);
    auto* box = rt->gameObject()->AddComponent<HintCharBox>();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // These sprites are static: the first call draws them and later boxes share them, so their
    // size stays that of the first call's w and h.
    static const auto border = SpriteFactory::RoundedBox(w, h, 22, palette::Card, palette::Slate, 5);
    static const auto face = SpriteFactory::RoundedBox(w, h, 22, palette::BoxFace);
    static const auto correct = SpriteFactory::RoundedBox(w, h, 22, engine::Color::White());
    box->Bind({.boxBorderSprite = border,
               .boxSprite = face,
               .correctBoxSprite = correct,
               .selectedIndicator = ring->gameObject(),
               .boxImage = image,
               .texts = texts,
               .verdictMarks = CharBoxWidgets::AddVerdictMarks(rt)});
    ring->gameObject()->SetActive(false);
    return box;
}

HintPanel* HintPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* card = PanelCard(parent, "HintPanel", {CardWidth, CardHeight}, "提示", 40);   // the card's image catches its clicks
    RectTransform* root = RectTransform::Of(card->gameObject()->Parent());
    engine::Text* intro = AddText(FromTop("Intro", card->gameObject(), 140, {CardWidth - 100, 110})->gameObject(),
                                  "选一个字：第一次提示显示它的读音，第二次显示这个字。", 40, palette::SoftInk);
    intro->SetWrap(true);
    RectTransform* boxes = FromTop("HintBoxes", card->gameObject(), 290, {CardWidth - 40, 200});
    auto* layout = boxes->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* panel = root->gameObject()->AddComponent<HintPanel>();
    HintPanel::Parts parts;
    parts.characterHintBoxPrefab = &MakeBox;
    parts.hintBoxes = boxes->gameObject();
    // The submit and unlock buttons take the same rectangle, from -430 to 30 about the card's
    // centre, so they would cover each other if both were active.
    parts.submitButton = SolidButton(FromTop("SubmitButton", card->gameObject(), 540, {460, 150}, -200)->gameObject(), "使用提示",
                                      palette::Green);
    parts.unlockButton = SolidButton(FromTop("UnlockButton", card->gameObject(), 540, {460, 150}, -200)->gameObject(),
                                      "看视频解锁提示", palette::Green, engine::Color::White(), 44);
    // Spans 100 to 400 from the card's centre: 70 units clear of the button on its left and inside
    // the card's half width of 470.
    parts.closeButton = CancelButton(FromTop("CloseButton", card->gameObject(), 540, {300, 150}, 250)->gameObject(), "关闭",
                                     palette::Slate);
    root->gameObject()->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
