/*
 * Builds the widget gallery as one tree of objects under a single canvas. BuildWith makes the
 * canvas, background and title, then calls one helper per group of widgets. The helpers hang their
 * objects at fixed distances below the canvas's top edge, so groups stay apart only while those
 * numbers agree; the input field alone is placed from the bottom. Listeners joined during building
 * drive the toast, the confetti and the field's move above the keyboard.
 */
#include "engine/gallery/GalleryScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/gallery/ToneMark.h"
#include "engine/ui/ToneMarkLayout.h"

namespace engine {
namespace {

// Green, Orange and Grey equal the hex colours in the rich text below: #6aaa64 starts with 6a =
// 106, and 106 / 255 = 0.416. Change both places together.
constexpr Color Green{0.416f, 0.667f, 0.392f, 1};
constexpr Color Orange{0.788f, 0.706f, 0.345f, 1};
constexpr Color Grey{0.471f, 0.486f, 0.494f, 1};
constexpr Color Ink{0.13f, 0.13f, 0.13f, 1};
constexpr Color Paper{0.97f, 0.95f, 0.92f, 1};
constexpr float FieldRestingY = 480;  // the input field's bottom, above the canvas's bottom edge

// A rectangle hung from the top centre of its parent, `top` units below the parent's top edge.
RectTransform* Place(const std::string& name, GameObject* parent, float top, Vector2 size) {
    return RectTransform::CreateAt(name, parent, {0.5f, 1}, {0, -top}, size);
}

struct Syllable {
    const char* character;
    const char* letters;  // as shown, the toned vowel without its mark (ı for a toned i)
    const char* tone;
    // Counted from 0 within letters: 2 picks the u of jiu, 1 the ü of lü.
    int vowel;
    Color color;
};

// Four boxes of 210 and three gaps of 30 take 930 of the row's 1000 units; a fifth box would need
// 1170.
void BuildBoxes(GameObject* canvas) {
    RectTransform* row = Place("Boxes", canvas, 140, {1000, 250});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    const Syllable syllables[] = {{"好", "hao", "ˇ", 1, Green},
                                  {"久", "jiu", "ˇ", 2, Orange},
                                  {"绿", "lü", "ˋ", 1, Grey},
                                  {"你", "nı", "ˇ", 1, Green}};
    int index = 0;
    for (const Syllable& s : syllables) {
        RectTransform* box = RectTransform::Create("Box" + std::to_string(index++), row->gameObject());
        box->SetSizeDelta({210, 250});
        box->gameObject()->AddComponent<Image>()->SetColor(s.color);
        RectTransform* pinyinRect = Place("Pinyin", box->gameObject(), 14, {200, 80});
        Text* pinyin = AddLabel(pinyinRect->gameObject(), s.letters, {.fontSize = 52});
        RectTransform* toneRect = Place("Tone", box->gameObject(), 14, {80, 80});
        // 80 and 52 repeat this rectangle's height and its label's font size; change them
        // together, or the pivot is worked out for another size.
        toneRect->SetPivot({0.5f, ToneMarkLayout::PivotY(80, 52)});
        AddLabel(toneRect->gameObject(), s.tone, {.fontSize = 52});
        // Follow only stores its arguments, so the mark is not moved here. The last one is true
        // just for lü, the one entry whose letters contain ü.
        toneRect->gameObject()->AddComponent<ToneMark>()->Follow(pinyin, s.vowel, std::string_view(s.letters).find("ü") != std::string_view::npos);
        RectTransform* charRect = Place("Char", box->gameObject(), 90, {200, 150});
        AddLabel(charRect->gameObject(), s.character, {.fontSize = 110});
    }
}

void BuildRichTextAndBar(GameObject* canvas) {
    RectTransform* rich = Place("RichText", canvas, 420, {1000, 130});
    // One string holds three cases: colours side by side, a colour nested in another with outer
    // text after it, and a last tag left open.
    AddLabel(rich->gameObject(),
             "<color=#6aaa64>绿色 green</color>、<color=#c9b458>橙色 orange</color>、<color=#787c7e>灰色 grey</color>、"
             "<color=#ed9367>嵌套 <color=#3366cc>nested 蓝</color> 橙</color> and <color=#ff0000>unclosed",
             {.fontSize = 42, .color = Ink});
    RectTransform* bar = Place("Progress", canvas, 570, {900, 36});
    bar->gameObject()->AddComponent<Image>()->SetColor({0.85f, 0.85f, 0.85f, 1});
    RectTransform* fill = RectTransform::Create("Fill", bar->gameObject());
    fill->Stretch();
    auto* image = fill->gameObject()->AddComponent<Image>();
    image->SetColor(Green);
    image->SetType(Image::Type::Filled);
    // The fill is stretched over the whole bar, so its amount alone sets the visible part: 3/8 of
    // 900 is 337.5 units.
    image->SetFillAmount(3.f / 8.f);
}

// The view is a fixed masked window 500 units high, while the content grows with the rows: 40 rows
// need 40 * 80 + 39 * 8 + 2 * 12 = 3536 units.
void BuildList(GameObject* canvas, int rows) {
    RectTransform* view = Place("List", canvas, 630, {900, 500});
    view->gameObject()->AddComponent<Image>()->SetColor(Color::White());
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", view->gameObject());
    // Anchored along the view's top edge with the pivot on top, the content takes the view's width
    // and grows downwards, away from row 1.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({12, 12, 12, 12});
    column->SetSpacing(8);
    // The column sets each row's width but leaves its height alone, which is why the rows below
    // are given a width of 0 and a height of 80.
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 1; i <= rows; ++i) {
        RectTransform* row = RectTransform::Create("Row" + std::to_string(i), content->gameObject());
        row->SetSizeDelta({0, 80});
        row->gameObject()->AddComponent<Image>()->SetColor(i % 2 ? Color{0.93f, 0.95f, 0.98f, 1} : Color{0.88f, 0.91f, 0.96f, 1});
        CreateLabel(row->gameObject(), "Text", "第 " + std::to_string(i) + " 行 · row " + std::to_string(i),
                    {.fontSize = 40, .color = Ink, .alignment = TextAnchor::MiddleLeft});
    }
    scroll->SetContent(content);
}

// 12 cells of 64 with 11 gaps of 6 are 834 wide, within 900; 24 cells make two lines, 2 * 64 + 6 =
// 134 of the 140 units of height.
void BuildSwatches(GameObject* canvas) {
    RectTransform* grid = Place("Swatches", canvas, 1150, {900, 140});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({64, 64});
    layout->SetSpacing({6, 6});
    layout->SetColumnCount(12);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    const Color palette[] = {Green, Orange, Grey, {0.93f, 0.58f, 0.4f, 1}, {0.2f, 0.4f, 0.8f, 1}, {0.6f, 0.3f, 0.7f, 1}};
    for (int i = 0; i < 24; ++i) {
        RectTransform* cell = RectTransform::Create("Swatch" + std::to_string(i), grid->gameObject());
        cell->gameObject()->AddComponent<Image>()->SetColor(palette[i % 6]);
    }
}

Button* AddButton(GameObject* row, const std::string& name, const std::string& text, Color color) {
    RectTransform* rt = RectTransform::Create(name, row);
    // Three buttons and two gaps of 45 fill the row in BuildControls exactly: 3 * 290 + 2 * 45 =
    // 960. A wider button needs a wider row.
    rt->SetSizeDelta({290, 120});
    rt->gameObject()->AddComponent<Image>()->SetColor(color);
    auto* button = rt->gameObject()->AddComponent<Button>();
    CreateLabel(rt->gameObject(), "Label", text, {.fontSize = 40});
    return button;
}

void BuildControls(GameObject* canvas) {
    InputField* field = InputField::Build(canvas, "InputField", 48);
    RectTransform* fieldRect = RectTransform::Of(field->gameObject());
    // Tied to the bottom edge, unlike the rest. On a canvas 1920 units high the field covers 1320
    // to 1440 from the top, between the swatches, ending at 1290, and the buttons, starting at
    // 1470.
    fieldRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    fieldRect->SetPivot({0.5f, 0});
    fieldRect->SetAnchoredPosition({0, FieldRestingY});
    fieldRect->SetSizeDelta({900, 120});
    field->SetPlaceholder("点这里输入拼音 · tap to type");
    // Lift the field above the on-screen keyboard while it is up (pixels become canvas units).
    field->Listen(field->OnKeyboardHeightChanged, [fieldRect](int pixels) {
        const Canvas* above = Canvas::Above(fieldRect->gameObject());
        if (pixels <= 0 || !above) return fieldRect->SetAnchoredPosition({0, FieldRestingY});
        // The position is set, not added to, so repeated reports do not pile up. 900 pixels at
        // scale 1.5 are 600 units, and the gap of 20 makes 620.
        fieldRect->SetAnchoredPosition({0, static_cast<float>(pixels) / above->ScaleFactor() + 20});
    });

    RectTransform* row = Place("Buttons", canvas, 1470, {960, 120});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(45);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    Button* toastButton = AddButton(row->gameObject(), "ToastButton", "提示 Toast", Ink);
    toastButton->Listen(toastButton->OnClick, [] {
        Toast::Show("你好，世界！Toast 2 秒", 2);
    });
    Button* confettiButton = AddButton(row->gameObject(), "ConfettiButton", "彩纸 Confetti", Green);
    AddButton(row->gameObject(), "DisabledButton", "不可用 Off", Grey)->SetInteractable(false);

    RectTransform* confettiRect = Place("Confetti", canvas, 1100, {10, 10});
    auto* confetti = confettiRect->gameObject()->AddComponent<ParticleSystem>();
    // The listener holds a plain pointer, so the particle system must live as long as the button
    // can be clicked; both sit under the same canvas.
    confettiButton->Listen(confettiButton->OnClick, [confetti] { confetti->Restart(); });

    RectTransform* faded = Place("FadedPanel", canvas, 1630, {900, 100});
    // Orange and Ink are opaque, so the half transparency comes from the group alone.
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->gameObject()->AddComponent<Image>()->SetColor(Orange);
    CreateLabel(faded->gameObject(), "Text", "半透明 canvas group α 0.5", {.fontSize = 40, .color = Ink});
}

}  // namespace

GameObject* GalleryScene::BuildWith(int listRows) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* background = RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<Image>()->SetColor(Paper);
    CreateLabel(Place("Title", canvas, 40, {1000, 80})->gameObject(), "Title", "Tandle 控件 · widget gallery",
                {.fontSize = 56, .color = Ink});
    BuildBoxes(canvas);
    BuildRichTextAndBar(canvas);
    BuildList(canvas, listRows);
    BuildSwatches(canvas);
    BuildControls(canvas);
    return canvas;
}

// The scene goes unused, but the parameter makes Build fit SceneManager::Builder. SwitchNow has
// already made the new scene the active one when it calls a builder.
void GalleryScene::Build(Scene&) { BuildWith(DefaultListRows); }

}  // namespace engine
