/*
 * Builds the level selector page and the cards that fill it. Make covers the parent with a
 * paper-coloured root, then stacks a title, an empty grid, a row with the page arrows and the page
 * indicator, and a back button inside a safe area. The parts go to a LevelSelectorPanel through
 * Bind, with MakeCard as the prefab for the grid's cards. Positions below the grid are derived
 * from the grid's size, so changing a card or the row count moves them along.
 */
#include "game/Scenes/LevelSelectorPanelTemplate.h"

#include <string>

#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/LevelCard.h"
#include "game/UI/Components/SafeArea.h"
#include "game/UI/Panels/LevelSelectorPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadedPicture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr engine::Vector2 CardSize{470, 410};
constexpr engine::Vector2 PictureSize{440, 330};   // the level pictures are 4:3
constexpr float GridSpacing = 30;
constexpr int Columns = 2, Rows = 3;

int ActiveChildren(const engine::GameObject* parent) {
    int count = 0;
    // Counts by the child's own flag, so a container that is itself hidden still gives the right
    // number. With six retired cards inactive and two new ones active the result is 2, and the
    // next card becomes Card2.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) count += parent->Child(i)->ActiveSelf() ? 1 : 0;
    return count;
}

}  // namespace

LevelCard* LevelSelectorPanelTemplate::MakeCard(engine::GameObject* container) {
    // Named by its place on the page: the cards of the page before are inactive until they go.
    RectTransform* rt = RectTransform::Create("Card" + std::to_string(ActiveChildren(container)), container);
    rt->SetSizeDelta(CardSize);
    // Drawn on the first call and shared by the cards made after it.
    static const auto face = SpriteFactory::RoundedBox(static_cast<int>(CardSize.x), static_cast<int>(CardSize.y), 28, palette::Card,
                                                       palette::Line, 4);
    rt->gameObject()->AddComponent<engine::Image>()->SetSprite(face);
    auto* card = rt->gameObject()->AddComponent<LevelCard>();
    auto* cardButton = AddButton(rt->gameObject());
    // Leaves a margin of 15 at the top and, as the card is 30 wider than the picture, 15 at each
    // side.
    RectTransform* picture = FromTop("Picture", rt->gameObject(), 15, PictureSize);
    auto* levelImage = picture->gameObject()->AddComponent<engine::Image>();
    levelImage->SetPreserveAspect(true);
    levelImage->SetRaycastTarget(false);
    auto* loadedPicture = picture->gameObject()->AddComponent<engine::LoadedPicture>();
    // The loader and the card's own parts refer to the same image component, so both act on one
    // picture.
    loadedPicture->image = levelImage;
    loadedPicture->message = Label(picture->gameObject(), "Message", "", 32, palette::SoftInk);
    loadedPicture->message->SetRaycastTarget(false);
    // Starts at 350, just under the picture's lower edge at 345, and its 60 units end exactly at
    // the card's height of 410.
    engine::Text* levelIdText = AddText(FromTop("LevelId", rt->gameObject(), PictureSize.y + 20, {CardSize.x, 60})->gameObject(), "", 44, palette::Ink);
    // The badge's centre is 140 right of the card's, so it spans 75 to 205 and stays 15 inside the
    // picture's right edge at 220; its top is also 15 below the picture's.
    RectTransform* played = FromTop("Played", rt->gameObject(), 30, {130, 64}, PictureSize.x / 2 - 80);
    static const auto badge = SpriteFactory::RoundedBox(130, 64, 32, palette::Green);
    auto* badgeImage = played->gameObject()->AddComponent<engine::Image>();
    badgeImage->SetSprite(badge);
    badgeImage->SetRaycastTarget(false);
    Label(played->gameObject(), "Label", "已玩", 36, engine::Color::White());
    card->Bind({.cardButton = cardButton, .levelImage = levelImage, .loadedPicture = loadedPicture, .levelIdText = levelIdText,
                .playedMark = played->gameObject()});
    return card;
}

LevelSelectorPanel* LevelSelectorPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* root = RectTransform::Create("LevelSelectorPanel", parent);
    root->Stretch();
    root->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Paper);   // covers and catches everything behind
    RectTransform* area = RectTransform::Create("SafeArea", root->gameObject());
    area->Stretch();
    area->gameObject()->AddComponent<SafeArea>();
    engine::GameObject* page = area->gameObject();
    AddText(FromTop("Title", page, 60, {1000, 100})->gameObject(), "选择关卡", 64, palette::Ink);
    // Gaps lie between cells, hence one fewer than the columns or rows: 2 * 470 + 30 = 970 wide
    // and 3 * 410 + 2 * 30 = 1290 tall.
    const engine::Vector2 gridSize{Columns * CardSize.x + (Columns - 1) * GridSpacing, Rows * CardSize.y + (Rows - 1) * GridSpacing};
    RectTransform* levels = FromTop("Levels", page, 200, gridSize);
    auto* grid = levels->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(CardSize);
    grid->SetSpacing({GridSpacing, GridSpacing});
    grid->SetColumnCount(Columns);
    auto* panel = root->gameObject()->AddComponent<LevelSelectorPanel>();
    LevelSelectorPanel::Parts parts;
    parts.levelCardPrefab = &MakeCard;
    parts.levelListContainer = levels->gameObject();
    // Comes to 200 + 1290 + 40 = 1530, which puts the back button at 1710 and its lower edge at
    // 1860.
    const float arrowsTop = 200 + gridSize.y + 40;
    // With centres at -340, 0 and 340, the two arrows and the indicator leave 50 units between
    // neighbours.
    parts.previousPageButton = SolidButton(FromTop("PreviousPageButton", page, arrowsTop, {280, 150}, -340)->gameObject(), "上一页", palette::Slate);
    parts.pageIndicatorText = AddText(FromTop("PageIndicator", page, arrowsTop, {300, 150})->gameObject(), "", 56, palette::Ink);
    parts.nextPageButton = SolidButton(FromTop("NextPageButton", page, arrowsTop, {280, 150}, 340)->gameObject(), "下一页", palette::Slate);
    parts.backButton = CancelButton(FromTop("BackButton", page, arrowsTop + 180, {400, 150})->gameObject(), "返回", palette::Green);
    root->gameObject()->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
