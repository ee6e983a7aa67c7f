/*
 * Builds the statistics panel's object tree in one pass: a card with five figures, a bar chart
 * below them and a close button. Make gathers the texts, bars and button it creates in a
 * StatisticsPanel::Parts and hands them to the panel component in a single Bind at the end. No
 * counts are read here: numbers start as "0" and bars at the width for an empty one.
 */
#include "game/Scenes/StatisticsPanelTemplate.h"

#include <string>

#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::RectTransform;
using engine::TextAnchor;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr float CardWidth = 900, CardHeight = 1480;
constexpr float FigureWidth = 170;
// A bar of 56 in a step of 78 leaves 22 between neighbouring bars.
constexpr float ChartTop = 440, BarHeight = 56, BarStep = 78, BarLeft = 150, CountWidth = 110;

// One figure: the number above its name.
engine::Text* Figure(engine::GameObject* card, const char* name, const char* label, int column) {
    // Columns 0 to 4 get the offsets -340, -170, 0, 170 and 340, symmetric about column 2. The
    // five take 850 of the card's 900, so a wider figure or a sixth one needs a new width.
    const float x = (static_cast<float>(column) - 2) * FigureWidth;
    RectTransform* figure = FromTop(name, card, 170, {FigureWidth, 190}, x);
    engine::Text* number = AddText(FromTop("Number", figure->gameObject(), 0, {FigureWidth, 110})->gameObject(), "0", 68, palette::Ink);
    number->SetWrap(false);
    AddText(FromTop("Label", figure->gameObject(), 110, {FigureWidth, 60})->gameObject(), label, 36, palette::SoftInk);
    return number;
}

// A rectangle hung from the card's top left corner: `left` in, `top` down, its vertical centre there.
RectTransform* FromTopLeft(const std::string& name, engine::GameObject* parent, float left, float top, engine::Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0, 1}, {0, 1});
    // With the pivot in the middle of the left edge, a change of width moves the right edge alone:
    // a bar grows rightwards from BarLeft and stays level with its label and count.
    rt->SetPivot({0, 0.5f});
    // `top` counts downwards while the anchored position counts upwards, hence the minus.
    rt->SetAnchoredPosition({left, -top});
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

StatisticsPanel* StatisticsPanelTemplate::Make(engine::GameObject* parent) {
    RectTransform* card = PanelCard(parent, "StatisticsPanel", {CardWidth, CardHeight}, "统计");
    // PanelCard returns the card, not the panel's outer object. The component and the SetActive
    // below belong on that outer object, so that hiding it takes the card along.
    engine::GameObject* root = card->gameObject()->Parent();
    auto* panel = root->AddComponent<StatisticsPanel>();
    StatisticsPanel::Parts parts;
    parts.playedText = Figure(card->gameObject(), "Played", "已玩", 0);
    parts.wonText = Figure(card->gameObject(), "Won", "胜利", 1);
    parts.winRateText = Figure(card->gameObject(), "WinRate", "胜率", 2);
    parts.currentStreakText = Figure(card->gameObject(), "CurrentStreak", "每日连胜", 3);
    parts.bestStreakText = Figure(card->gameObject(), "BestStreak", "最佳连胜", 4);

    // The extra 70 is the heading's room; the same 70 starts the first row in `top` below, so the
    // two change together.
    RectTransform* chart = FromTop("Chart", card->gameObject(), ChartTop, {CardWidth, BarStep * StatisticsPanel::BarCount + 70});
    AddText(FromTop("Heading", chart->gameObject(), 0, {CardWidth, 60})->gameObject(), "猜中所用次数", 40, palette::SoftInk);
    // 900 - 150 - 110 - 60 = 580. The longest bar then ends at 730, 20 short of the count, which
    // starts at 900 - 110 - 40 = 750.
    parts.fullBarWidth = CardWidth - BarLeft - CountWidth - 60;
    for (int i = 0; i < StatisticsPanel::BarCount; ++i) {
        // The last bar stands for failed games; bar i before it stands for wins in i + 1 guesses.
        const bool failures = i == StatisticsPanel::BarCount - 1;
        const std::string name = failures ? "Failed" : std::to_string(i + 1);
        // FromTopLeft wants the vertical centre, hence the added half step: row 0 lies at 70 + 39
        // = 109, row 1 at 187.
        const float top = 70 + BarStep * static_cast<float>(i) + BarStep / 2;
        RectTransform* row = FromTopLeft("Row" + name, chart->gameObject(), 0, top, {CardWidth, BarStep});
        // The label spans 40 to 130 and is aligned right, so its text ends 20 before the bar.
        AddText(FromTopLeft("Label", row->gameObject(), 40, BarStep / 2, {BarLeft - 60, BarStep})->gameObject(), failures ? "失败" : name, 40,
                palette::Ink, TextAnchor::MiddleRight);
        RectTransform* bar = FromTopLeft("Bar", row->gameObject(), BarLeft, BarStep / 2, {parts.emptyBarWidth, BarHeight});
        auto* image = bar->gameObject()->AddComponent<engine::Image>();
        image->SetColor(failures ? palette::Slate : palette::Green);
        parts.bars[static_cast<std::size_t>(i)] = bar;
        parts.barCounts[static_cast<std::size_t>(i)] =
            AddText(FromTopLeft("Count", row->gameObject(), CardWidth - CountWidth - 40, BarStep / 2, {CountWidth, BarStep})->gameObject(), "0", 40,
                    palette::Ink, TextAnchor::MiddleLeft);
    }
    parts.closeButton = CancelButton(FromBottom("CloseButton", card->gameObject(), 60, {400, 150})->gameObject(), "关闭", palette::Green);
    // The root is already inactive when Bind runs, and the parts are complete by then.
    root->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
