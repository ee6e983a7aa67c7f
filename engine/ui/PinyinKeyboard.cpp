#include "engine/ui/PinyinKeyboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {
constexpr float KeyHeight = PinyinKeyboard::KeyHeight;
constexpr float Gap = PinyinKeyboard::Gap;
constexpr Color PanelColor{0.82f, 0.84f, 0.86f, 1};
constexpr Color KeyColor{1, 1, 1, 1};
constexpr Color SpecialKeyColor{0.68f, 0.71f, 0.75f, 1};
constexpr Color LabelColor{0.1f, 0.1f, 0.1f, 1};

Text* AddLabel(GameObject* parent, const std::string& text, float size, TextAnchor alignment) {
    RectTransform* rt = RectTransform::Create("Label", parent);
    rt->Stretch();
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetWrap(false);
    label->SetRichText(false);
    label->SetRaycastTarget(false);
    label->SetColor(LabelColor);
    return label;
}
}  // namespace

PinyinKeyboard* PinyinKeyboard::Open(InputField* field) {
    PinyinKeyboard* keyboard = Object::FindObjectOfType<PinyinKeyboard>(true);
    if (!keyboard) keyboard = Build();
    keyboard->field_ = field;
    keyboard->gameObject()->SetActive(true);
    keyboard->Refresh();
    return keyboard;
}

void PinyinKeyboard::Close(InputField* field) {
    if (field_.Get() != field) return;
    field_ = nullptr;
    gameObject()->SetActive(false);
}

void PinyinKeyboard::OnDestroy() {
    if (field_) field_->KeyboardDestroyed();
    field_ = nullptr;
    UiBehaviour::OnDestroy();
}

int PinyinKeyboard::HeightPixels() const {
    return static_cast<int>(std::lround(Height * gameObject()->GetComponent<Canvas>()->ScaleFactor()));
}

PinyinKeyboard* PinyinKeyboard::Build() {
    GameObject* root = GameObject::Create("PinyinKeyboard");
    root->AddComponent<Canvas>()->SetSortingOrder(SortingOrder);
    auto* keyboard = root->AddComponent<PinyinKeyboard>();

    RectTransform* panel = RectTransform::Create("Panel", root);
    panel->SetAnchors({0, 0}, {1, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({0, Height});
    panel->gameObject()->AddComponent<Image>()->SetColor(PanelColor);
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({Gap, Gap, Gap, Gap});
    column->SetSpacing(Gap);
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    keyboard->panel_ = panel->gameObject();
    keyboard->BuildCandidateBar(panel->gameObject());
    keyboard->BuildKeys(panel->gameObject());
    return keyboard;
}

GameObject* PinyinKeyboard::AddRow(GameObject* panel, const std::string& name, float sideInset) {
    RectTransform* rt = RectTransform::Create(name, panel);
    rt->SetSizeDelta({0, KeyHeight});
    auto* row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({sideInset, sideInset, 0, 0});
    row->SetSpacing(Gap);
    row->SetChildControlSize(true, true);
    row->SetChildForceExpand(true, true);
    return rt->gameObject();
}

Button* PinyinKeyboard::AddKey(GameObject* row, const std::string& name, const std::string& label, float width,
                               std::function<void()> action) {
    RectTransform* rt = RectTransform::Create(name, row);
    rt->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({width, KeyHeight});
    rt->gameObject()->AddComponent<Image>()->SetColor(width > 100 ? SpecialKeyColor : KeyColor);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->Listen(button->OnClick, std::move(action));
    AddLabel(rt->gameObject(), label, 46, TextAnchor::MiddleCenter);
    keys_.push_back(button);
    return button;
}

void PinyinKeyboard::BuildCandidateBar(GameObject* panel) {
    GameObject* bar = AddRow(panel, "Candidates", 0);
    RectTransform* shown = RectTransform::Create("Composition", bar);
    shown->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({190, KeyHeight});
    composition_ = AddLabel(shown->gameObject(), "", 40, TextAnchor::MiddleLeft);
    composition_->SetRichText(true);   // the refused key in red
    for (std::size_t i = 0; i < PageSize; ++i)
        candidates_.push_back(AddKey(bar, "Candidate_" + std::to_string(i), "", 90, [this, i] {
            if (field_) field_->PickCandidate(i);
        }));
    previousPage_ = AddKey(bar, "PagePrevious", "<", 60, [this] {
        if (field_) field_->ReceiveKey(Key::PageUp);
    });
    nextPage_ = AddKey(bar, "PageNext", ">", 60, [this] {
        if (field_) field_->ReceiveKey(Key::PageDown);
    });
}

void PinyinKeyboard::BuildKeys(GameObject* panel) {
    const char* letters[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const float insets[3] = {0, 50, 0};
    GameObject* rows[3];
    for (int r = 0; r < 3; ++r) {
        rows[r] = AddRow(panel, "Row" + std::to_string(r + 1), insets[r]);
        if (r == 2) modeLabel_ = AddKey(rows[r], "Key_mode", "中", 140, [this] {
            if (field_) field_->TogglePinyinMode();
        })->gameObject()->GetComponentInChildren<Text>();
        for (const char* c = letters[r]; *c; ++c) {
            const std::string key(1, *c);
            AddKey(rows[r], "Key_" + key, key, 90, [this, key] {
                if (field_) field_->ReceiveText(key);
            });
        }
    }
    AddKey(rows[2], "Key_backspace", "删除", 140, [this] {
        if (field_) field_->ReceiveKey(Key::Backspace);
    });
    GameObject* last = AddRow(panel, "Row4", 0);
    AddKey(last, "Key_cancel", "收起", 200, [this] {
        if (field_) field_->Deselect(InputField::EndEditReason::KeyboardCancel);
    });
    AddKey(last, "Key_space", "空格", 500, [this] {
        if (field_) field_->ReceiveKey(Key::Space);
    });
    AddKey(last, "Key_done", "完成", 200, [this] {
        if (field_) field_->ReceiveKey(Key::Enter);
    });
}

// The key whose rectangle lies nearest the point (a tap between keys); nullptr off the panel.
UiBehaviour* PinyinKeyboard::PointerTargetNear(Vector2 screen) {
    if (!RectTransform::Of(panel_)->WorldRect().Contains(screen)) return nullptr;
    Button* nearest = nullptr;
    float best = 0;
    for (Button* key : keys_) {
        if (!key->gameObject()->ActiveInHierarchy()) continue;
        const Rect r = key->rectTransform()->WorldRect();
        const float dx = std::max({r.min.x - screen.x, 0.f, screen.x - r.Max().x});
        const float dy = std::max({r.min.y - screen.y, 0.f, screen.y - r.Max().y});
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < best) {
            nearest = key;
            best = distance;
        }
    }
    return nearest;
}

void PinyinKeyboard::Refresh() {
    if (!field_) return;
    const PinyinComposer& composer = field_->Composer();
    const std::string& refused = field_->RefusedKey();
    composition_->SetText(refused.empty() ? composer.Display()
                                          : composer.Display() + " <color=#d93025>✕" + refused + "</color>");
    const auto page = composer.PageCandidates();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        candidates_[i]->gameObject()->SetActive(i < page.size());
        if (i < page.size()) candidates_[i]->gameObject()->GetComponentInChildren<Text>()->SetText(page[i]);
    }
    previousPage_->SetInteractable(composer.HasPreviousPage());
    nextPage_->SetInteractable(composer.HasNextPage());
    modeLabel_->SetText(field_->PinyinMode() ? "中" : "英");
}

}  // namespace engine
