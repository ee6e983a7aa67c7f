/*
 * Builds a key panel from UI objects and turns presses into calls on one input field. Open points
 * the keyboard at a field, and the keys' callbacks send text, tones and keys to whichever field is
 * current when pressed, or do nothing when there is none. The typed state lives in the field and
 * its composer, not here: Refresh reads it back to fill the composition, the candidate cells, the
 * arrows and the mode label. Before reading a page, Refresh calls FitPages, which tells the
 * composer how wide a page may be.
 */
#include "engine/ui/PinyinKeyboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {
constexpr Color PanelColor{0.82f, 0.84f, 0.86f, 1};
constexpr Color KeyColor{1, 1, 1, 1};
constexpr Color SpecialKeyColor{0.68f, 0.71f, 0.75f, 1};
constexpr Color LabelColor{0.1f, 0.1f, 0.1f, 1};

// A key's caption (and the composition's): one line of plain text.
Text* AddKeyLabel(GameObject* parent, const std::string& text, float size, TextAnchor alignment) {
    return CreateLabel(parent, "Label", text,
                       {.fontSize = size, .color = LabelColor, .alignment = alignment, .wrap = false, .richText = false});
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
    // A field that has since lost the keyboard to another one cannot hide it from the new owner.
    if (field_.Get() != field) return;
    field_ = nullptr;
    gameObject()->SetActive(false);
}

void PinyinKeyboard::OnDestroy() {
    if (field_) field_->KeyboardDestroyed();
    field_ = nullptr;
    UiBehaviour::OnDestroy();
}

// Anchors are fractions of the canvas width, so the column's edges are converted: on a screen 2000
// wide, a column from 500 to 1500 gives 0.25 and 0.75. Without a field, a column or a measured
// screen the panel spans the full width. The right edge is clamped to be no less than the left, so
// the panel cannot turn inside out.
void PinyinKeyboard::ArrangeLayout() {
    UiBehaviour::ArrangeLayout();
    RectTransform* panel = RectTransform::Of(panel_);
    const RectTransform* column = field_ ? field_->KeyboardColumn() : nullptr;
    const Rect screen = rectTransform()->WorldRect();
    float from = 0, to = 1;
    if (column && screen.size.x > 0) {
        const Rect span = column->WorldRect();
        from = std::clamp((span.min.x - screen.min.x) / screen.size.x, 0.f, 1.f);
        to = std::clamp((span.Max().x - screen.min.x) / screen.size.x, from, 1.f);
    }
    // SetAnchors stores the values as given, so unchanged edges compare equal and later layout
    // passes skip the refresh.
    if (panel->AnchorMin().x == from && panel->AnchorMax().x == to) return;
    panel->SetAnchors({from, 0}, {to, 0});
    Refresh();  // the candidate bar's room changed
}

// Height is 5 * 144 + 6 * 12 = 792 units, so a scale factor of 0.5 gives 396 pixels.
int PinyinKeyboard::HeightPixels() const {
    return static_cast<int>(std::lround(Height * gameObject()->GetComponent<Canvas>()->ScaleFactor()));
}

PinyinKeyboard* PinyinKeyboard::Build() {
    GameObject* root = GameObject::Create("PinyinKeyboard");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    canvas->SetSpansScreen(true);  // the whole width of a landscape screen: keys as tall, and wider
    auto* keyboard = root->AddComponent<PinyinKeyboard>();

    RectTransform* panel = RectTransform::Create("Panel", root);
    panel->SetAnchors({0, 0}, {1, 0});
    panel->SetPivot({0.5f, 0});
    // Both vertical anchors are 0, so the y size is the height itself; the x size of 0 makes the
    // width equal the anchors' span, which ArrangeLayout changes.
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
    AddKeyLabel(rt->gameObject(), label, 46, TextAnchor::MiddleCenter);
    keys_.push_back(button);
    return button;
}

void PinyinKeyboard::BuildCandidateBar(GameObject* panel) {
    GameObject* bar = AddRow(panel, "Candidates", 0);
    bar->GetComponent<HorizontalLayoutGroup>()->SetChildForceExpand(false, true);  // cells as wide as their text
    RectTransform* shown = RectTransform::Create("Composition", bar);
    shown->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize({CompositionWidth, KeyHeight});
    composition_ = AddKeyLabel(shown->gameObject(), "", 40, TextAnchor::MiddleLeft);
    composition_->SetRichText(true);  // the refused key in red
    // The cells are created once and Refresh then shows, hides and resizes them; the captured i is
    // a position on the current page, not in the whole candidate list.
    for (std::size_t i = 0; i < MaxCells; ++i)
        candidates_.push_back(AddKey(bar, "Candidate_" + std::to_string(i), "", 90, [this, i] {
            if (field_) field_->PickCandidate(i);
        }));
    RectTransform* spacer = RectTransform::Create("Spacer", bar);  // keeps the arrows at the right end
    spacer_ = spacer->gameObject()->AddComponent<LayoutElement>();
    previousPage_ = AddKey(bar, "PagePrevious", "<", ArrowWidth, [this] {
        if (field_) field_->ReceiveKey(Key::PageUp);
    });
    nextPage_ = AddKey(bar, "PageNext", ">", ArrowWidth, [this] {
        if (field_) field_->ReceiveKey(Key::PageDown);
    });
}

// Room for the text and a margin on each side; never narrower than a key, nor than a touch target
// at the keyboard's scale (a wide landscape keyboard is drawn small).
float PinyinKeyboard::CellWidth(const std::string& text) const {
    // A character 46 units wide gives 46 + 56 = 102, or 114 with the gap, provided TargetUnits is
    // no larger than 102.
    float width = 0;
    for (char32_t code : Utf8ToUtf32(text)) width += TextMetrics::Current().Advance(code, CandidateFontSize);
    return std::max(std::max(90.f, TargetUnits()), width + 2 * 28.f) + Gap;
}

float PinyinKeyboard::TargetUnits() const {
    const float scale = GetComponent<Canvas>()->ScaleFactor();
    // At a scale of 0.25, 48 pixels are 192 units.
    return scale > 0 ? MinTargetPixels / scale : 0;
}

float PinyinKeyboard::ArrowCell() const { return std::max(ArrowWidth, TargetUnits()); }

// The composer's pages fill the bar beside the composition; when its candidates do not all fit there,
// the page arrows take their room too.
float PinyinKeyboard::CandidateRoom() const {
    const float barWidth = RectTransform::Of(panel_)->Size().x - 2 * Gap;  // the bar fills the panel inside its padding
    // A panel not yet wider than its padding is taken as 1080 wide, which leaves 1056 - 220 - 12 =
    // 824 units.
    return (barWidth > 0 ? barWidth : 1080 - 2 * Gap) - CompositionWidth - Gap;
}

// Works in two steps, because the arrows use room only when needed. The loop adds up cell widths
// until something rules out a single page: too much width, a seventeenth candidate, or a rare
// candidate in a list that starts with a common one. In that case the page is narrowed for both
// arrows: 824 units become 824 - 2 * (96 + 12) = 608.
void PinyinKeyboard::FitPages(PinyinComposer& composer) {
    const float room = CandidateRoom();
    float total = 0;
    bool onePage = true;
    const auto& all = composer.Candidates();
    for (std::size_t i = 0; i < all.size() && onePage; ++i) {
        total += CellWidth(all[i].text);
        onePage = total <= room && i < MaxCells && !(all[i].rare && !all.front().rare);
    }
    composer.SetPageWidth(onePage ? room : room - 2 * (ArrowCell() + Gap), [this](const std::string& text) { return CellWidth(text); });
}

void PinyinKeyboard::BuildKeys(GameObject* panel) {
    const char* letters[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // The inset keeps nine letters about as wide as ten: on a 1080 panel the first row shares 1056
    // - 9 * 12 = 948 units (94.8 each), the second 956 - 8 * 12 = 860 (about 95.6).
    const float insets[3] = {0, 50, 0};
    GameObject* rows[3];
    for (int r = 0; r < 3; ++r) {
        rows[r] = AddRow(panel, "Row" + std::to_string(r + 1), insets[r]);
        // Keys line up in the order they are added, so the mode key goes in before the letters and
        // backspace after them, at the two ends of the row.
        if (r == 2) modeLabel_ = AddKey(rows[r], "Key_mode", "中", 140, [this] {
                                     if (field_) field_->TogglePinyinMode();
                                 })->gameObject()
                                     ->GetComponentInChildren<Text>();
        for (const char* c = letters[r]; *c; ++c) {
            const std::string key(1, *c);
            AddKey(rows[r], "Key_" + key, key == "v" ? "ü" : key, 90, [this, key] {
                if (field_) field_->ReceiveText(key);
            });
        }
    }
    AddKey(rows[2], "Key_backspace", "删除", 140, [this] {
        if (field_) field_->ReceiveKey(Key::Backspace);
    });
    // Nine keys share the bottom row: none narrower than a letter key (48 dp on a 540-pixel-wide screen).
    GameObject* last = AddRow(panel, "Row4", 0);
    AddKey(last, "Key_cancel", "收起", 110, [this] {
        if (field_) field_->Deselect(InputField::EndEditReason::KeyboardCancel);
    });
    AddKey(last, "Key_apostrophe", "'", 96, [this] {
        if (field_) field_->ReceiveText("'");
    });
    const char* toneMarks[5] = {"ˉ", "ˊ", "ˇ", "ˋ", "˙"};  // first to fourth tone, neutral
    for (int tone = 1; tone <= 5; ++tone)
        AddKey(last, "Key_tone" + std::to_string(tone), toneMarks[tone - 1], 96, [this, tone] {
            if (field_) field_->ReceiveTone(tone);
        });
    AddKey(last, "Key_space", "空格", 150, [this] {
        if (field_) field_->ReceiveKey(Key::Space);
    });
    AddKey(last, "Key_done", "完成", 110, [this] {
        if (field_) field_->ReceiveKey(Key::Enter);
    });
}

// The key whose rectangle lies nearest the point (a tap between keys); nullptr off the panel.
UiBehaviour* PinyinKeyboard::PointerTargetNear(Vector2 screen) {
    if (!RectTransform::Of(panel_)->WorldRect().Contains(screen)) return nullptr;
    Button* nearest = nullptr;
    float best = 0;
    // Distances are squared and are 0 inside a key; a point 10 left of and 24 above one scores 100
    // + 576 = 676. Hidden cells and arrows are skipped, and on a tie the key added first wins.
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
    PinyinComposer& composer = field_->Composer();
    const std::string& refused = field_->RefusedKey();
    // A long composition shows its end, where typing goes on.
    std::u32string shown = Utf8ToUtf32(composer.Display());
    // Counted in code points: ten are shown whole, while twelve become the ellipsis and the last
    // nine.
    if (shown.size() > 10) shown = U"…" + shown.substr(shown.size() - 9);
    composition_->SetText(refused.empty() ? Utf32ToUtf8(shown)
                                          : Utf32ToUtf8(shown) + " <color=#d93025>✕" + refused + "</color>");
    // The page width has to be set before the page is read, or the cells would follow the old
    // width.
    FitPages(composer);
    const auto page = composer.PageCandidates();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        GameObject* cell = candidates_[i]->gameObject();
        cell->SetActive(i < page.size());
        if (i >= page.size()) continue;
        cell->GetComponentInChildren<Text>()->SetText(page[i]);
        cell->GetComponent<LayoutElement>()->SetPreferredSize({CellWidth(page[i]) - Gap, KeyHeight});
    }
    float used = 0;
    for (const std::string& text : page) used += CellWidth(text);
    // The spacer takes what the cells leave, with room kept for both arrows: 824 - 216 - 342 = 266
    // for three cells of 114. A single page may use the arrows' room too, hence the floor of 0.
    spacer_->SetPreferredSize({std::max(0.f, CandidateRoom() - 2 * (ArrowCell() + Gap) - used), KeyHeight});
    for (Button* arrow : {previousPage_, nextPage_}) arrow->GetComponent<LayoutElement>()->SetPreferredSize({ArrowCell(), KeyHeight});
    const bool pages = composer.HasPreviousPage() || composer.HasNextPage();
    previousPage_->gameObject()->SetActive(pages);
    nextPage_->gameObject()->SetActive(pages);
    previousPage_->SetInteractable(composer.HasPreviousPage());
    nextPage_->SetInteractable(composer.HasNextPage());
    modeLabel_->SetText(field_->PinyinMode() ? "中" : "英");
}

}  // namespace engine
