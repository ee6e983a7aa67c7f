/*
 * Builds the settings panel: a card with four switch rows, a close button and, on request, a
 * section with two menu buttons. SwitchRow makes each row and returns its item. Three of the items
 * go into the panel's parts, while the analytics one is bound to a component of its own. The
 * finished panel is returned inactive.
 */
#include "game/Scenes/SettingPanelTemplate.h"

#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SpriteFactory.h"
#include "game/UI/Components/AnalyticsSwitch.h"
#include "game/UI/Components/SettingItemBool.h"
#include "game/UI/Panels/MenuInSettingPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

namespace {

constexpr float CardWidth = 860;

// One row: the setting's name on the left, its switch on the right.
SettingItemBool* SwitchRow(engine::GameObject* card, const char* name, const char* text, float top) {
    RectTransform* row = FromTop(name, card, top, {CardWidth - 120, 150});
    Label(row->gameObject(), "Label", text, 50, palette::Ink, engine::TextAnchor::MiddleLeft);
    RectTransform* button = RectTransform::Create("Switch", row->gameObject());
    // Anchor and pivot at the middle of the right edge keep the switch flush with the row's right
    // end.
    button->SetAnchors({1, 0.5f}, {1, 0.5f});
    button->SetPivot({1, 0.5f});
    button->SetSizeDelta({220, 144});
    button->gameObject()->AddComponent<engine::Image>();
    auto* item = row->gameObject()->AddComponent<SettingItemBool>();
    // Both pictures are drawn on the first call only, then shared by every row and kept until the
    // program ends.
    static const auto off = SpriteFactory::Switch(220, 144, false, palette::Green);
    static const auto on = SpriteFactory::Switch(220, 144, true, palette::Green);
    item->Bind({.emptySprite = off, .filledSprite = on, .button = AddButton(button->gameObject())});
    return item;
}

}  // namespace

SettingPanel* SettingPanelTemplate::Make(engine::GameObject* parent, bool withMenuSection) {
    // The extra 160 units make room for the menu section, which spans 860 to 1010. The close
    // button hangs from the bottom edge, so its top moves from 1080 - 210 = 870 to 1240 - 210 =
    // 1030, clear of the section.
    const float height = withMenuSection ? 1240.f : 1080.f;
    RectTransform* card = PanelCard(parent, "SettingPanel", {CardWidth, height}, "设置");   // the card's image catches its clicks
    RectTransform* root = RectTransform::Of(card->gameObject()->Parent());
    auto* panel = root->gameObject()->AddComponent<SettingPanel>();
    SettingPanel::Parts parts;
    // Rows are 150 tall and 170 apart, so the last one ends at 680 + 150 = 830.
    parts.bgmToggle = SwitchRow(card->gameObject(), "Music", "背景音乐", 170);
    parts.sfxToggle = SwitchRow(card->gameObject(), "Sound", "音效", 340);
    parts.colorBlindToggle = SwitchRow(card->gameObject(), "ColorBlind", "色弱模式", 510);
    SettingItemBool* analytics = SwitchRow(card->gameObject(), "Analytics", "数据分析", 680);
    // AnalyticsSwitch sits on the row's object beside the item it is bound to; SettingPanel gets
    // no reference to it through its parts.
    analytics->gameObject()->AddComponent<AnalyticsSwitch>()->Bind(analytics);
    if (withMenuSection) {
        RectTransform* menu = FromTop("Menu", card->gameObject(), 860, {CardWidth - 120, 150});
        auto* section = menu->gameObject()->AddComponent<MenuInSettingPanel>();
        // Two buttons 350 wide at -185 and 185 span -360 to -10 and 10 to 360, which fits the 740
        // wide row.
        section->Bind({.selectLevelButton = SolidButton(FromTop("SelectLevelButton", menu->gameObject(), 0, {350, 150}, -185)->gameObject(),
                                                        "选择关卡", palette::Slate),
                       .backToMenuButton = CancelButton(FromTop("BackToMenuButton", menu->gameObject(), 0, {350, 150}, 185)->gameObject(),
                                                        "返回菜单", palette::Slate)});
    }
    parts.closeButton = CancelButton(FromBottom("CloseButton", card->gameObject(), 60, {400, 150})->gameObject(), "关闭", palette::Green);
    root->gameObject()->SetActive(false);
    panel->Bind(parts);
    return panel;
}

}  // namespace game
