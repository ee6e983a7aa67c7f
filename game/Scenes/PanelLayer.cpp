/*
 * Builds the root object for a scene's panels: a canvas with its own sorting order, a dimming mask
 * stretched over it and a PanelManager. The mask is both an image and a button, and the manager
 * gets that button before it gets the templates.
 */
#include "game/Scenes/PanelLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr engine::Color MaskColor{0, 0, 0, 0.55f};

}  // namespace

PanelManager* PanelLayer::Build(std::vector<PanelTemplate> templates) {
    engine::GameObject* root = engine::GameObject::Create("Panels");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    canvas->SetSpansLandscape(true);  // the mask covers a landscape screen whole; the cards keep their size
    engine::RectTransform* mask = engine::RectTransform::Create("Mask", root);
    mask->Stretch();
    mask->gameObject()->AddComponent<engine::Image>()->SetColor(MaskColor);
    auto* panels = root->AddComponent<PanelManager>();
    panels->SetMask(mask->gameObject()->AddComponent<engine::Button>());
    // The mask shows no text of its own, so this label names it for assistive tools.
    mask->gameObject()->AddComponent<engine::AccessibleLabel>()->SetLabel("关闭");
    panels->SetPanelTemplates(std::move(templates));
    return panels;
}

}  // namespace game
