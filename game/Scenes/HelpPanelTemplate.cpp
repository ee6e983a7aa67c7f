/*
 * Builds the inactive help panel: a titled card whose parent object carries the HelpPanel
 * component, with the empty rules text and the close button handed to that component through Bind.
 */
#include "game/Scenes/HelpPanelTemplate.h"

#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/UI/Panels/HelpPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr float CardWidth = 940, CardHeight = 1500;

}  // namespace

HelpPanel* HelpPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* card = PanelCard(parent, "HelpPanel", {CardWidth, CardHeight}, "玩法说明");
    engine::GameObject* root = card->gameObject()->Parent();
    // The rules band runs from 170 to 1270 units below the card's top. The close button, 150 tall
    // and 60 off the bottom of the 1500-unit card, starts at 1290, so a taller band would soon run
    // into it.
    engine::Text* rules = AddText(FromTop("Rules", card->gameObject(), 170, {CardWidth - 120, 1100})->gameObject(), "", 38, palette::Ink,
                                  engine::TextAnchor::UpperLeft);
    rules->SetWrap(true);
    rules->SetRichText(true);
    rules->SetLineSpacing(1.25f);
    auto* panel = root->AddComponent<HelpPanel>();
    HelpPanel::Parts parts;
    parts.rulesText = rules;
    parts.closeButton = CancelButton(FromBottom("CloseButton", card->gameObject(), 60, {400, 150})->gameObject(), "知道了", palette::Green);
    root->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
