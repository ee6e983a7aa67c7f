/*
 * Builds the notice as a root stretched over its parent, carrying a card of fixed size with two
 * text bands measured from its top and a button measured from its bottom. Message makes both texts
 * and the button's label, so they share wrapping, rich text and centring. Make binds the button
 * and the two texts to the panel component on the root; it sets no wording for the two messages.
 */
#include "game/Scenes/WaitingNextPanelTemplate.h"

#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/ViewerPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;

namespace {

constexpr float CardWidth = 900, CardHeight = 840;
constexpr float Margin = 60;
// The first text spans 60 to 220 from the top and the second 250 to 630. The button begins at 840
// - 60 - 120 = 660, so 30 stays free between neighbours; a taller text needs a taller card.
constexpr float Message1Height = 160, Message2Top = Margin + Message1Height + 30, Message2Height = 380;
constexpr float ButtonWidth = 320, ButtonHeight = 120;

RectTransform* TopBand(const char* name, engine::GameObject* parent, float top, float height) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, top, height);
    // The inset settles the vertical axis only; axis 0 is the width, 900 - 2 * 60 = 780.
    rt->SetSizeWithCurrentAnchors(0, CardWidth - 2 * Margin);
    return rt;
}

engine::Text* Message(RectTransform* rt, float fontSize) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetWrap(true);
    text->SetRichText(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(ViewerPalette::Ink);
    // Text that took hits would cover the button's image under its label; this way a tap on the
    // label reaches the button.
    text->SetRaycastTarget(false);
    return text;
}

engine::Button* CloseButton(engine::GameObject* card) {
    RectTransform* rt = RectTransform::Create("CloseButton", card);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, Margin, ButtonHeight);
    rt->SetSizeWithCurrentAnchors(0, ButtonWidth);
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Green);
    auto* button = ScreenWidgets::AddButton(rt->gameObject(), ScreenWidgets::Click::Cancel);
    RectTransform* label = RectTransform::Create("Label", rt->gameObject());
    label->Stretch();
    auto* text = Message(label, 46);
    // Replaces the ink colour that Message has just set, so it must come after that call.
    text->SetColor(engine::Color::White());
    text->SetText("知道了");
    return button;
}

}  // namespace

WaitingNextPanel* WaitingNextPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* root = RectTransform::Create("WaitingNextPanel", parent);
    root->Stretch();
    RectTransform* card = RectTransform::Create("Card", root->gameObject());
    card->SetSizeDelta({CardWidth, CardHeight});
    card->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);  // catches clicks on the card
    engine::Text* message1 = Message(TopBand("Message1", card->gameObject(), Margin, Message1Height), 52);
    engine::Text* message2 = Message(TopBand("Message2", card->gameObject(), Message2Top, Message2Height), 38);
    auto* panel = root->gameObject()->AddComponent<WaitingNextPanel>();
    // The button is created here, after both texts, which makes it the card's last child.
    panel->Bind(CloseButton(card->gameObject()), message1, message2);
    return panel;
}

}  // namespace game
