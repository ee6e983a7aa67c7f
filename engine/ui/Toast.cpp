/*
 * Keeps one toast object and reuses it for each message. Show fills in the text, colours, place
 * and hiding time, then switches the panel on; Update switches it off when the time is up. Only
 * the panel is switched, so the root with this component stays active between messages. ShowOver
 * also stores a rectangle, which ArrangeLayout follows sideways while the panel shows.
 */
#include "engine/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Toast* Toast::Current() { return Object::FindObjectOfType<Toast>(); }

// Called from Show when no toast exists. The root holds the canvas and this component, the panel
// below it the background and sizing, and the label the text. The panel starts inactive, so
// nothing shows until Show has filled it in.
Toast* Toast::Build() {
    GameObject* root = GameObject::Create("Toast");
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    // Root canvases are painted in ascending order, so this high number puts the toast over the
    // others.
    canvas->SetSortingOrder(SortingOrder);
    canvas->SetSpansScreen(true);  // a position is a fraction of the screen, in any shape
    Toast* toast = root->AddComponent<Toast>();

    RectTransform* panel = RectTransform::Create("Panel", root);
    toast->panel_ = panel->gameObject();
    toast->background_ = panel->gameObject()->AddComponent<Image>();
    // Neither background nor text takes the pointer, so a press on the message can reach what lies
    // behind.
    toast->background_->SetRaycastTarget(false);
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({48, 48, 28, 28});
    row->SetChildControlSize(true, true);
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    RectTransform* label = RectTransform::Create("Text", panel->gameObject());
    toast->text_ = label->gameObject()->AddComponent<Text>();
    toast->text_->SetFontSize(44);
    toast->text_->SetWrap(false);
    toast->text_->SetRaycastTarget(false);
    toast->textSize_ = label->gameObject()->AddComponent<LayoutElement>();
    toast->panel_->SetActive(false);
    return toast;
}

void Toast::Show(const std::string& message, float seconds, Color background, Vector2 position, Vector2 pivot) {
    Toast* toast = Current();
    if (!toast) toast = Build();
    toast->message_ = message;
    // Forgets the column of an earlier ShowOver, which would otherwise pull this message to its
    // own x.
    toast->over_.Reset();
    toast->hideAt_ = Time::RealtimeSinceStartup() + seconds;
    toast->text_->SetText(message);
    toast->FitText();
    // Dark text on light boxes, light on dark: yellow (1, 1, 0) sums to 2 and gets black, black
    // sums to 0 and gets white.
    toast->text_->SetColor(background.r + background.g + background.b > 1.5f ? Color::Black() : Color::White());
    toast->background_->SetColor(background.WithAlpha(background.a * 0.85f));
    RectTransform* panel = RectTransform::Of(toast->panel_);
    // Both anchors are the same point, so the box is pinned there by its pivot and keeps the size
    // its content gives it.
    panel->SetAnchors(position, position);
    panel->SetPivot(pivot);
    panel->SetAnchoredPosition({});
    toast->panel_->SetActive(true);
}

void Toast::ShowOver(const RectTransform* over, const std::string& message, float seconds, float y, Vector2 pivot) {
    Show(message, seconds, Color::Black(), {Across(over), y}, pivot);
    // Stored after Show, because Show clears it.
    Current()->over_ = over;
}

// After the canvases below it are laid out: the column may have moved since the toast was shown.
void Toast::ArrangeLayout() {
    UiBehaviour::ArrangeLayout();
    const RectTransform* over = over_.Get();
    if (!over || !IsShowing()) return;
    RectTransform* panel = RectTransform::Of(panel_);
    // Only x follows the column; y stays as Show set it. The panel is arranged after its root, so
    // the new anchor counts in the same pass.
    const Vector2 anchor{Across(over), panel->AnchorMin().y};
    if (anchor.x != panel->AnchorMin().x) panel->SetAnchors(anchor, anchor);
}

float Toast::Across(const RectTransform* over) {
    const float screen = UiSystem::Current().ScreenSize().x;
    // A centre at 300 on a screen 1200 wide gives 0.25. Without a rectangle or a screen width the
    // middle is used, which also avoids dividing by zero.
    return over && screen > 0 ? over->WorldRect().Center().x / screen : 0.5f;
}

// One line when it fits; otherwise wrapped at MaxTextWidth, the box as tall as its lines.
void Toast::FitText() {
    text_->SetWrap(false);
    // Clears the size a previous wrapped message may have left, so a short one gets a box of its
    // own size.
    textSize_->SetPreferredSize({-1, -1});
    const Vector2 oneLine = text_->PreferredSize();
    if (oneLine.x <= MaxTextWidth) return;
    text_->SetWrap(true);
    // The width is set before the height is read again, since the number of wrapped lines depends
    // on it.
    RectTransform::Of(text_->gameObject())->SetSizeDelta({MaxTextWidth, oneLine.y});
    textSize_->SetPreferredSize({MaxTextWidth, text_->PreferredSize().y});
}

bool Toast::IsShowing() const { return panel_ && panel_->ActiveSelf(); }

void Toast::Update() {
    UiBehaviour::Update();
    if (IsShowing() && Time::RealtimeSinceStartup() >= hideAt_) panel_->SetActive(false);
}

}  // namespace engine
