/*
 * Builds the level viewer's canvas in code and attaches the LevelViewer that runs it. The layout
 * is a chain of constants in which the lower bands start from the end of the one above, checked
 * against the canvas height at compile time. Small helpers make bands, captions, framed pictures,
 * rows and buttons. The Build functions for header, pictures and buttons store the widgets in one
 * Widgets struct, and BuildCanvas binds that struct, together with the answer box template, once
 * it is complete.
 */
#include "game/Scenes/LevelViewerScene.h"

#include <string>

#include "game/Scenes/LevelViewer.h"
#include "game/Scenes/SceneLayout.h"
#include "game/Scenes/ViewerPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// Layout of the 1080x1920 canvas, top to bottom: each band's top edge below the canvas's top, and its height.
constexpr float BandWidth = 1000;
constexpr Vector2 PictureSize{760, 570};  // the cooked pictures' 4:3
constexpr float FrameWidth = 8;
// The frame adds 8 units on each side, giving 776 by 586 around a picture area of 760 by 570.
constexpr Vector2 FramedSize{PictureSize.x + 2 * FrameWidth, PictureSize.y + 2 * FrameWidth};
constexpr float AnswerBoxSize = 96;
constexpr float AnswerBoxEdge = 6;

constexpr float TitleTop = 40, TitleHeight = 90;
constexpr float NumberTop = 135, NumberHeight = 60;
constexpr float DetailTop = 198, DetailHeight = 44;
constexpr float RefPictureTop = 255;
// Starts at 255 + 586 + 12 = 853, which puts the puzzle picture at 933. A change to the picture
// size or the frame width shifts everything from here down, twice over for what follows the second
// picture.
constexpr float RefWordTop = RefPictureTop + FramedSize.y + 12, WordHeight = 64;
constexpr float PuzzlePictureTop = RefWordTop + WordHeight + 16;
constexpr float TypeTop = PuzzlePictureTop + FramedSize.y + 12, TypeHeight = 56;
constexpr float AnswerTop = TypeTop + TypeHeight + 14;
// Works out at 1601 + 96 + 30 = 1727, with the answer row above it starting at 1601.
constexpr float ButtonsTop = AnswerTop + AnswerBoxSize + 30, ButtonHeight = 110;
constexpr float FooterTop = ButtonsTop + ButtonHeight + 24, FooterHeight = 44;
// The footer starts at 1861 and ends at 1905. On a canvas 1920 tall that leaves 15 units, so
// making a band much taller stops the build here instead of pushing the footer off the screen.
static_assert(FooterTop + FooterHeight <= SceneLayout::ReferenceResolution.y, "the viewer must fit the canvas");

// A band centred across `parent`, its top edge `top` units below the parent's.
RectTransform* Band(const std::string& name, GameObject* parent, float top, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // Fixes the vertical place and height; the next call sets the width, 0 being the horizontal
    // axis.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, top, size.y);
    rt->SetSizeWithCurrentAnchors(0, size.x);
    return rt;
}

engine::Text* Caption(RectTransform* rt, float fontSize, Color color) {
    // Starts empty and on a single line: a text too long for its band is not wrapped into the band
    // below.
    return engine::AddLabel(rt->gameObject(), "", {.fontSize = fontSize, .color = color, .wrap = false});
}

engine::Text* TextBand(const std::string& name, GameObject* parent, float top, float height, float fontSize,
                       Color color = ViewerPalette::Ink) {
    return Caption(Band(name, parent, top, {BandWidth, height}), fontSize, color);
}

// A framed picture: the frame, and inside it the image that keeps the picture's aspect.
engine::Image* FramedPicture(const std::string& name, GameObject* parent, float top) {
    RectTransform* frame = Band(name, parent, top, FramedSize);
    frame->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Frame);
    RectTransform* inside = RectTransform::Create("Picture", frame->gameObject());
    // The far corner's offsets are negative because they are measured inwards from the parent's
    // opposite edges; with equal signs the image would be shifted instead of inset.
    inside->Stretch({FrameWidth, FrameWidth}, {-FrameWidth, -FrameWidth});
    auto* image = inside->gameObject()->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetColor(ViewerPalette::MissingPicture);
    return image;
}

// One empty answer box: an edge in the frame colour around paper.
RectTransform* AnswerBox(GameObject* row) {
    RectTransform* box = RectTransform::Create("Box", row);
    box->SetSizeDelta({AnswerBoxSize, AnswerBoxSize});
    box->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Grey);
    RectTransform* inside = RectTransform::Create("Inside", box->gameObject());
    // Leaves a paper square of 96 - 2 * 6 = 84 units, with the outer image showing as the edge
    // around it.
    inside->Stretch({AnswerBoxEdge, AnswerBoxEdge}, {-AnswerBoxEdge, -AnswerBoxEdge});
    inside->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);
    return box;
}

RectTransform* Row(const std::string& name, GameObject* parent, float top, float height, float spacing) {
    RectTransform* row = Band(name, parent, top, {BandWidth, height});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    return row;
}

// The labelText pointer is an optional output for a caller that has to change the label later;
// when it is null the text is simply left as given.
engine::Button* ViewerButton(GameObject* row, const std::string& name, const std::string& label, float width,
                             Color color, engine::Text** labelText = nullptr) {
    RectTransform* rt = RectTransform::Create(name, row);
    rt->SetSizeDelta({width, ButtonHeight});
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    RectTransform* labelRect = RectTransform::Create("Label", rt->gameObject());
    labelRect->Stretch();
    engine::Text* text = Caption(labelRect, 44, Color::White());
    text->SetText(label);
    if (labelText) *labelText = text;
    return button;
}

void BuildHeader(GameObject* canvas, LevelViewer::Widgets& widgets) {
    widgets.category = TextBand("Category", canvas, TitleTop, TitleHeight, 64);
    widgets.number = TextBand("Number", canvas, NumberTop, NumberHeight, 44);
    widgets.detail = TextBand("Detail", canvas, DetailTop, DetailHeight, 30, ViewerPalette::Grey);
}

void BuildPictures(GameObject* canvas, LevelViewer::Widgets& widgets) {
    widgets.refImage = FramedPicture("RefPicture", canvas, RefPictureTop);
    widgets.refWord = TextBand("RefWord", canvas, RefWordTop, WordHeight, 46);
    widgets.puzzleImage = FramedPicture("PuzzlePicture", canvas, PuzzlePictureTop);
    widgets.type = TextBand("Type", canvas, TypeTop, TypeHeight, 38, ViewerPalette::Grey);
    // Eight boxes with their gaps take 8 * 96 + 7 * 18 = 894 units. Nine would need 1008, slightly
    // more than the band's 1000.
    widgets.answerRow = Row("Answer", canvas, AnswerTop, AnswerBoxSize, 18);
}

void BuildButtons(GameObject* canvas, LevelViewer::Widgets& widgets) {
    // The widths 260, 400 and 260 plus two gaps of 40 fill the band's 1000 units exactly, so a
    // wider button needs a narrower neighbour or gap.
    GameObject* row = Row("Buttons", canvas, ButtonsTop, ButtonHeight, 40)->gameObject();
    widgets.previous = ViewerButton(row, "Previous", "上一关", 260, ViewerPalette::Ink);
    // Created without a text because the label depends on the open category; LevelViewer writes it
    // through switchLabel at each refresh.
    widgets.switchCategory = ViewerButton(row, "SwitchCategory", "", 400, ViewerPalette::Green, &widgets.switchLabel);
    widgets.next = ViewerButton(row, "Next", "下一关", 260, ViewerPalette::Ink);
}

}  // namespace

LevelViewer* LevelViewerScene::BuildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Fills the whole canvas and is therefore created ahead of the bands that have to show over
    // it.
    RectTransform* background = RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);

    LevelViewer::Widgets widgets;
    BuildHeader(canvas, widgets);
    BuildPictures(canvas, widgets);
    BuildButtons(canvas, widgets);
    // The footer is fixed text that LevelViewer does not touch, so its pointer is not kept in the
    // widgets.
    TextBand("Footer", canvas, FooterTop, FooterHeight, 30, ViewerPalette::Grey)->SetText("谐音猜词 · 玩法即将上线");

    auto* viewer = canvas->AddComponent<LevelViewer>();
    // Has to follow the three Build calls: Bind copies the struct and connects to its buttons
    // straight away, so a pointer filled in later would not reach the viewer.
    viewer->Bind(widgets, &AnswerBox);
    return viewer;
}

// The viewer returned by BuildCanvas is not needed here, as the component stays on the canvas
// object; the scene argument is unused.
void LevelViewerScene::Build(engine::Scene&) { BuildCanvas(); }

}  // namespace game
