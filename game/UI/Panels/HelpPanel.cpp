/*
 * Composes the rules afresh on each entry, from the palette setting as it stands then, so a change
 * made in the settings shows at the next opening. OnEnter fills the text and subscribes the close
 * button, and OnExit resets that subscription.
 */
#include "game/UI/Panels/HelpPanel.h"

#include <fmt/format.h>

#include "game/Managers/PanelManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/UI/Components/VerdictPalette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// The colour-blind palette's words in darker shades of its colours, readable on the white card.
constexpr engine::Color ColorBlindCorrectWord{0x1f / 255.f, 0x6f / 255.f, 0xc8 / 255.f, 1};  // #1F6FC8
constexpr engine::Color ColorBlindExistWord{0x9a / 255.f, 0x6a / 255.f, 0x00 / 255.f, 1};    // #9A6A00

}  // namespace

std::string HelpPanel::Rules(bool colorBlind) {
    // Placeholders 0 and 1 take colour words wrapped in the palette's markup, 2 the plain name of
    // the correct colour, and 3 the sentence about the colour-blind setting, which is left empty
    // when that mode is already on.
    return fmt::format(
        "每关有两幅图：左边的参考图配着一个熟悉的词，右边的谜题图画的是和它读音相同或相近的另一个词。"
        "猜出谜题图的词，输入和答案一样多的汉字。\n\n"
        "每次猜测后，每个字、它的拼音和声调都会标出颜色和标记（在字下、拼音下和右上角）：\n"
        "{0}、实线：在答案中，位置也正确；\n"
        "{1}、点线：在答案中，但位置不对；\n"
        "灰色、无标记：答案中没有。\n"
        "字对了，整个格子变成{2}。{3}\n\n"
        "一共有 8 次机会。卡住时可以用提示：第一次显示一个字的读音，第二次显示这个字。",
        colorBlind ? VerdictPalette::Markup(ColorBlindCorrectWord, "蓝色")
                   : VerdictPalette::Markup(VerdictPalette::StandardCorrectText, "绿色"),
        colorBlind ? VerdictPalette::Markup(ColorBlindExistWord, "琥珀色")
                   : VerdictPalette::Markup(VerdictPalette::Standard().at(GuessResult::Exist), "橙色"),
        colorBlind ? "蓝色" : "绿色",
        colorBlind ? "" : "设置里的“色弱模式”换用蓝色和琥珀色。");
}

void HelpPanel::OnEnter() {
    BasePanel::OnEnter();
    // An unbound rulesText is skipped, but closeButton must be bound.
    if (parts_.rulesText) parts_.rulesText->SetText(Rules(SettingsManager::Instance()->IsColorBlindMode()));
    closeSubscription_ = parts_.closeButton->OnClick.Subscribe([this] { OnCloseButtonClicked(); });
}

void HelpPanel::OnExit() {
    BasePanel::OnExit();
    closeSubscription_ = {};
}

void HelpPanel::OnCloseButtonClicked() { PanelManager::Instance()->Pop(); }

}  // namespace game
