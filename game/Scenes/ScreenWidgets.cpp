/*
 * Places rectangles and dresses them as texts, cards and buttons for the screen templates. A
 * caller first makes a sized rectangle with FromTop or FromBottom, then hands its object to
 * AddText, SolidButton or CancelButton, which add the components. Both coloured buttons go through
 * LabelledButton and differ only in the click they pass on to AddButton.
 */
#include "game/Scenes/ScreenWidgets.h"

#include <cmath>

#include "game/Audio/ButtonWithCancelSFX.h"
#include "game/Audio/ButtonWithConfirmSFX.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/SpriteFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ScreenWidgets {

using engine::RectTransform;

// Anchor and pivot both lie at the top centre and y grows upwards, hence the minus: a top of 380
// gives an anchored y of -380, and the size extends down from there.
RectTransform* FromTop(const std::string& name, engine::GameObject* parent, float top, engine::Vector2 size, float x) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({x, -top});
    rt->SetSizeDelta(size);
    return rt;
}

// The mirror of FromTop: with the pivot on the bottom edge, the offset stays positive and the size
// extends upwards.
RectTransform* FromBottom(const std::string& name, engine::GameObject* parent, float bottom, engine::Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, bottom});
    rt->SetSizeDelta(size);
    return rt;
}

// The returned card is a child of the full-screen root, so a caller that wants to hide the panel
// or add its component must go through the card's parent.
RectTransform* PanelCard(engine::GameObject* parent, const std::string& name, engine::Vector2 size, const std::string& title,
                         float titleTop) {
    RectTransform* root = RectTransform::Create(name, parent);
    root->Stretch();
    RectTransform* card = RectTransform::Create("Card", root->gameObject());
    card->SetSizeDelta(size);
    // Nine-sliced from a box just larger than its corners: a card-sized sprite held by every panel
    // made would cost megabytes each.
    constexpr int Radius = 36;
    constexpr float Border = Radius;
    auto* image = card->gameObject()->AddComponent<engine::Image>();
    // The box is 2 * 36 + 2 = 74 pixels square; borders of 36 keep the corners unscaled and leave
    // the middle 2 pixels to stretch to any card size.
    image->SetSprite(SpriteFactory::RoundedBox(2 * Radius + 2, 2 * Radius + 2, Radius, ScreenPalette::Card));
    image->SetType(engine::Image::Type::Sliced);
    image->SetBorder({Border, Border, Border, Border});
    AddText(FromTop("Title", card->gameObject(), titleTop, {size.x, 90})->gameObject(), title, 64, ScreenPalette::Ink);
    return card;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, float size, engine::Color color, engine::TextAnchor alignment) {
    return engine::AddLabel(go, text, {.fontSize = size, .color = color, .alignment = alignment});
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, engine::TextAnchor alignment) {
    return engine::CreateLabel(parent, name, text, {.fontSize = size, .color = color, .alignment = alignment});
}

engine::Button* AddButton(engine::GameObject* go, Click click) {
    auto* button = go->AddComponent<engine::Button>();
    if (click == Click::Cancel) go->AddComponent<ButtonWithCancelSFX>();
    else go->AddComponent<ButtonWithConfirmSFX>();
    return button;
}

namespace {

engine::Button* LabelledButton(engine::GameObject* go, const std::string& text, engine::Color fill, engine::Color labelColor,
                               float fontSize, Click click) {
    // The sprite is drawn at the object's size, so the size must be set before this call; resizing
    // the button later would stretch its corners.
    const engine::Vector2 size = RectTransform::Of(go)->SizeDelta();
    auto* image = go->AddComponent<engine::Image>();
    // The sprite is white and the image tints it with the fill. RoundedBox shares sprites by size
    // and colour, so buttons of equal size use one picture whatever their fill.
    image->SetSprite(SpriteFactory::RoundedBox(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), 28,
                                               engine::Color::White()));
    image->SetColor(fill);
    auto* button = AddButton(go, click);
    Label(go, "Label", text, fontSize, labelColor);
    return button;
}

}  // namespace

engine::Button* SolidButton(engine::GameObject* go, const std::string& text, engine::Color fill, engine::Color labelColor, float fontSize) {
    return LabelledButton(go, text, fill, labelColor, fontSize, Click::Confirm);
}

engine::Button* CancelButton(engine::GameObject* go, const std::string& text, engine::Color fill, engine::Color labelColor, float fontSize) {
    return LabelledButton(go, text, fill, labelColor, fontSize, Click::Cancel);
}

}  // namespace game::ScreenWidgets
