/*
 * Assembles the title menu as a tree of objects and components. The scene argument goes unused, as
 * the objects come from GameObject::Create. The canvas holds a background stretched over it and a
 * safe area with the title, the button column and the row of links. Buttons are made first and
 * collected in a Parts struct, which the menu's manager receives once it is complete. The panel
 * layer and the audio object come last, as objects of their own outside the canvas.
 */
#include "game/Scenes/MenuScene.h"

#include "game/Audio/MenuAudioManager.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/ScreenWidgets.h"
#include "game/Scenes/SettingPanelTemplate.h"
#include "game/Scenes/StatisticsPanelTemplate.h"
#include "game/UI/Components/DailyCountdown.h"
#include "game/UI/Components/PanelButton.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "game/UI/Components/SafeArea.h"
#include "game/UI/Menu/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::RectTransform;
using namespace ScreenWidgets;
namespace palette = ScreenPalette;

void MenuScene::Build(engine::Scene&) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetSpansLandscape(true);  // its column centred on a page as wide as the screen
    RectTransform* background = RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(palette::Paper);
    RectTransform* safeArea = RectTransform::Create("SafeArea", canvas);
    safeArea->Stretch();
    safeArea->gameObject()->AddComponent<SafeArea>();

    RectTransform* menu = RectTransform::Create("Menu", safeArea->gameObject());
    menu->Stretch();
    AddText(FromTop("Title", menu->gameObject(), 380, {1000, 200})->gameObject(), "谐音猜词", 140, palette::Ink);
    AddText(FromTop("Subtitle", menu->gameObject(), 590, {1000, 80})->gameObject(), "看图猜出谐音梗", 50, palette::SoftInk);
    RectTransform* buttons = FromTop("Buttons", menu->gameObject(), 780, {1000, 800});
    auto* manager = menu->gameObject()->AddComponent<MenuUIManager>();
    MenuUIManager::Parts parts;
    // Tops in the column count from the top of "Buttons", not of the screen. With buttons 160
    // tall, the first ends at 160 and the second starts at 200; the last runs from 640 to 800,
    // which is exactly the column's height, so one more row needs a taller column.
    parts.mainGameButton = SolidButton(FromTop("MainGameButton", buttons->gameObject(), 0, {640, 160})->gameObject(), "开始游戏",
                                       palette::Green, engine::Color::White(), 60);
    parts.testLevelButton = SolidButton(FromTop("TestLevelButton", buttons->gameObject(), 200, {640, 160})->gameObject(), "每日测试",
                                        palette::Ink, engine::Color::White(), 60);
    parts.settingsButton = SolidButton(FromTop("SettingsButton", buttons->gameObject(), 440, {640, 160})->gameObject(), "设置",
                                       palette::Slate, engine::Color::White(), 60);
    // The countdown line sits in the gap under the daily button: that one ends at 200 + 160 = 360,
    // the line takes 380 to 420 and the settings button starts at 440. It starts out empty.
    auto* countdown = buttons->gameObject()->AddComponent<DailyCountdown>();
    countdown->Bind({.text = AddText(FromTop("DailyCountdown", buttons->gameObject(), 380, {900, 40})->gameObject(), "", 34, palette::SoftInk)});
    // This button is not among the manager's parts: a PanelButton typed with the panel's class is
    // bound to it instead.
    auto* statistics = buttons->gameObject()->AddComponent<PanelButton<StatisticsPanel>>();
    engine::Button* statisticsButton = SolidButton(FromTop("StatisticsButton", buttons->gameObject(), 640, {640, 160})->gameObject(),
                                                   "统计", palette::Slate, engine::Color::White(), 60);
    statistics->Bind(statisticsButton);
    // Two buttons 440 wide with centres at -240 and 240 span -460 to -20 and 20 to 460, leaving a
    // gap of 40 inside the 1000 wide row.
    RectTransform* links = FromBottom("Links", menu->gameObject(), 120, {1000, 150});
    parts.questionButton = SolidButton(FromTop("QuestionButton", links->gameObject(), 0, {440, 150}, -240)->gameObject(), "问卷反馈",
                                       palette::Card, palette::Ink, 46);
    parts.contributeButton = SolidButton(FromTop("ContributeButton", links->gameObject(), 0, {440, 150}, 240)->gameObject(),
                                         "投稿谜题", palette::Card, palette::Ink, 46);
    manager->Bind(parts);

    // The lambda fixes the second argument of SettingPanelTemplate::Make to false, which leaves
    // out the section for going back to the menu; the statistics template already takes just the
    // parent.
    PanelLayer::Build({PanelTemplate::Of<SettingPanel>(
                           [](engine::GameObject* parent) { return SettingPanelTemplate::Make(parent, false); }),
                       PanelTemplate::Of<StatisticsPanel>(&StatisticsPanelTemplate::Make)});
    engine::GameObject::Create("MenuAudio")->AddComponent<MenuAudioManager>();
}

}  // namespace game
