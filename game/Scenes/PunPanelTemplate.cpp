/*
 * Builds the pun panel on the shared card: explanation, legend, syllable lines and close button.
 * The panel component goes on the card's full-screen parent, gets its parts through Bind and is
 * returned inactive with both variable texts empty.
 */
#include "game/Scenes/PunPanelTemplate.h"

#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/UI/Panels/PunPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {
constexpr float CardWidth = 900, CardHeight = 1300;
}  // namespace

PunPanel* PunPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* card = PanelCard(parent, "PunPanel", {CardWidth, CardHeight}, "谐音讲解");
    engine::GameObject* root = card->gameObject()->Parent();
    auto* panel = root->AddComponent<PunPanel>();
    PunPanel::Parts parts;
    parts.explanationText = AddText(FromTop("Explanation", card->gameObject(), 170, {CardWidth - 100, 330})->gameObject(), "", 44,
                                    palette::Ink, engine::TextAnchor::UpperLeft);
    // Tags in an explanation are shown as written instead of being read as markup.
    parts.explanationText->SetRichText(false);
    AddText(FromTop("Legend", card->gameObject(), 510, {CardWidth - 100, 60})->gameObject(), "左边是答案的字，右边是参考词里读音对应的字", 36,
            palette::SoftInk, engine::TextAnchor::UpperLeft);
    // The syllables end at 590 + 480 = 1070 and the close button starts at 1300 - 60 - 150 = 1090,
    // so only 20 units are spare.
    parts.alignmentText = AddText(FromTop("Syllables", card->gameObject(), 590, {CardWidth - 200, 480})->gameObject(), "", 52,
                                  palette::Ink, engine::TextAnchor::UpperLeft);
    parts.closeButton = CancelButton(FromBottom("CloseButton", card->gameObject(), 60, {400, 150})->gameObject(), "关闭", palette::Green);
    root->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
