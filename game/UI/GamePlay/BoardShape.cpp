#include "game/UI/GamePlay/BoardShape.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace game {
namespace {
constexpr float BoardColumnShare = 0.5f;  // of a landscape page's width
constexpr float PictureMargin = 40;       // around the pictures in their column
constexpr float HudButtonInset = 110;     // a heads-up button's centre from the page's edge
}  // namespace

BoardShape::Columns BoardShape::Split(engine::Vector2 page) {
    if (page.x <= page.y) return {0, page.x};
    const float board = std::min(page.x, std::clamp(page.x * BoardColumnShare, PanelSize.x, MaxBoardColumn));
    // The pictures' column no wider than the pictures at the largest the page's height lets them be.
    const float tallest = PanelSize.x * (page.y - 2 * PictureMargin) / PanelSize.y + 2 * PictureMargin;
    const float pictures = std::min(page.x - board, tallest);
    return {pictures, board, (page.x - board - pictures) / 2};
}

float BoardShape::PictureScale(engine::Vector2 page, bool keyboardUp) {
    const Columns columns = Split(page);
    if (!columns.Landscape()) return keyboardUp ? 1.f : std::clamp(page.x / PanelSize.x, 1.f, MaxTabletScale);
    return std::min((columns.pictures - 2 * PictureMargin) / PanelSize.x, (page.y - 2 * PictureMargin) / PanelSize.y);
}

// Before the board's children are placed, so the frame that sees a new size is drawn in its shape.
void BoardShape::ArrangeLayout() {
    UiBehaviour::ArrangeLayout();
    const engine::Vector2 page = rectTransform()->Size();
    if (page.x <= 0 || page.y <= 0 || (page.x == arranged_.x && page.y == arranged_.y)) return;
    arranged_ = page;
    Arrange(page);
}

void BoardShape::SetKeyboardUp(bool up) {
    if (up == keyboardUp_) return;
    keyboardUp_ = up;
    if (arranged_.x > 0) Arrange(arranged_);
}

void BoardShape::Arrange(engine::Vector2 page) {
    const Columns columns = Split(page);
    const float scale = PictureScale(page, keyboardUp_);
    const float split = columns.BoardFrom();
    // Portrait: hung below the heads-up bar; landscape: in the middle of their column.
    const engine::Vector2 anchor =
        columns.Landscape() ? engine::Vector2{(columns.PicturesFrom() + split) / 2, 0.5f} : engine::Vector2{0.5f, 1};
    parts_.levelPanel->SetAnchors(anchor, anchor);
    parts_.levelPanel->SetPivot(anchor.y == 1 ? engine::Vector2{0.5f, 1} : engine::Vector2{0.5f, 0.5f});
    parts_.levelPanel->SetAnchoredPosition({0, anchor.y == 1 ? -PicturesTop : 0});
    parts_.levelPanel->SetLocalScale({scale, scale});
    parts_.hud->SetSizeDelta({columns.board, HudHeight});
    const float buttonX = columns.board / 2 - HudButtonInset;
    parts_.settingsButton->SetAnchoredPosition({-buttonX, parts_.settingsButton->AnchoredPosition().y});
    parts_.helpButton->SetAnchoredPosition({buttonX, parts_.helpButton->AnchoredPosition().y});
    const float historyTop = columns.Landscape() ? HudHeight + HistoryGap : PicturesTop + PanelSize.y * scale + HistoryGap;
    parts_.history->SetOffsetMax({parts_.history->OffsetMax().x, -historyTop});
    for (engine::RectTransform* area : {parts_.hud, parts_.history, parts_.bottom, parts_.guessInput.Get()}) PlaceBeside(area, split, columns.BoardTo());
    // Over the pictures, clear of the rows.
    PlaceBeside(parts_.winEffects.Get(), columns.PicturesFrom(), columns.Landscape() ? split : 1);
}

void BoardShape::PlaceBeside(engine::RectTransform* area, float from, float to) {
    if (!area) return;
    const engine::Vector2 min = area->AnchorMin(), max = area->AnchorMax();
    if (min.x == max.x) {
        area->SetAnchors({(from + to) / 2, min.y}, {(from + to) / 2, max.y});
        return;
    }
    const engine::Vector2 offsetMin = area->OffsetMin(), offsetMax = area->OffsetMax();
    area->SetAnchors({from, min.y}, {to, max.y});
    area->SetOffsetMin(offsetMin);
    area->SetOffsetMax(offsetMax);
}

}  // namespace game
