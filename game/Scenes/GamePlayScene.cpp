/*
 * Assembles the gameplay scene in code: canvas, paper background, safe area, level play, screen,
 * audio, tutorial guide and panel layer. The order matters where one step uses the last one's
 * result: the screen is built inside the safe area, and the guide then takes its targets from the
 * finished screen. The panel factories are wrapped before they reach the panel layer, so that a
 * card made by one of them also gets the anchor that ties it to the board's column.
 */
#include "game/Scenes/GamePlayScene.h"

#include "game/Audio/GamePlayAudioManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/GameTrackingManager.h"
#include "game/Managers/GuideManager.h"
#include "game/Scenes/GuidePanelTemplate.h"
#include "game/Scenes/HelpPanelTemplate.h"
#include "game/Scenes/HintPanelTemplate.h"
#include "game/Scenes/LevelSelectorPanelTemplate.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/GamePlayScreen.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/SettingPanelTemplate.h"
#include "game/Scenes/PunPanelTemplate.h"
#include "game/Scenes/StatisticsPanelTemplate.h"
#include "game/UI/Panels/PunPanel.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "game/UI/Components/SafeArea.h"
#include "game/UI/GamePlay/BoardColumnAnchor.h"
#include "game/UI/GamePlay/GamePlayUIManager.h"
#include "game/UI/GamePlay/GuessHistoryUIManager.h"
#include "game/UI/Panels/GuidePanel.h"
#include "game/UI/Panels/HelpPanel.h"
#include "game/UI/Panels/HintPanel.h"
#include "game/UI/Panels/LevelSelectorPanel.h"
#include "game/Scenes/WaitingNextPanelTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The panels' cards stand over the board's column: sideways the pictures stay in sight beside them.
std::vector<PanelTemplate> OverTheBoard(std::vector<PanelTemplate> templates) {
    // The list is taken by value, so the wrapping changes only this copy. The capture moves the
    // old factory into the new one before the assignment replaces it, so the wrapper never calls
    // itself.
    for (PanelTemplate& panel : templates)
        panel.make = [make = std::move(panel.make)](engine::GameObject* parent) {
            BasePanel* made = make(parent);
            // A factory that returns null, or a panel without a child named "Card", passes through
            // without an anchor.
            if (engine::GameObject* card = made ? made->gameObject()->FindChild("Card") : nullptr) card->AddComponent<BoardColumnAnchor>();
            return made;
        };
    return templates;
}

}  // namespace

// Takes nothing from the canvas. The manager is returned so that a caller can add to the same
// object, as Build does with the guide.
GamePlayManager* GamePlayScene::BuildLevelPlay() {
    engine::GameObject* play = engine::GameObject::Create("GamePlay");
    play->AddComponent<GameTrackingManager>();
    return play->AddComponent<GamePlayManager>();
}

void GamePlayScene::Build(engine::Scene&) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetSpansLandscape(true);  // the board laid out in columns there
    // A child of the canvas and not of the safe area, so the paper also covers the margins that
    // the safe area leaves free.
    engine::RectTransform* background = engine::RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ScreenPalette::Paper);
    engine::RectTransform* safeArea = engine::RectTransform::Create("SafeArea", canvas);
    safeArea->Stretch();
    safeArea->gameObject()->AddComponent<SafeArea>();

    GamePlayManager* play = BuildLevelPlay();
    GamePlayUIManager* screen = GamePlayScreen::Build(safeArea->gameObject());
    engine::GameObject::Create("GamePlayAudio")->AddComponent<GamePlayAudioManager>();
    auto* guide = play->gameObject()->AddComponent<GuideManager>();
    // Needs the bound screen. "Bottom" must match the name GamePlayScreen::Build gives the bottom
    // area, which also puts the CanvasGroup there.
    guide->Bind({.historyContentTransform = screen->BoundParts().guessHistoryUIManager->HistoryListContainer(),
                 .gamePlayBottomUI = screen->gameObject()->FindChild("Bottom")->GetComponent<engine::CanvasGroup>()});
    // The settings panel's Make is called with a second argument, so a lambda gives it the
    // one-parent form that the other entries have already.
    PanelLayer::Build(OverTheBoard({PanelTemplate::Of<WaitingNextPanel>(&WaitingNextPanelTemplate::Make),
                                    PanelTemplate::Of<SettingPanel>(
                                        [](engine::GameObject* parent) { return SettingPanelTemplate::Make(parent, true); }),
                                    PanelTemplate::Of<HelpPanel>(&HelpPanelTemplate::Make),
                                    PanelTemplate::Of<HintPanel>(&HintPanelTemplate::Make),
                                    PanelTemplate::Of<LevelSelectorPanel>(&LevelSelectorPanelTemplate::Make),
                                    PanelTemplate::Of<StatisticsPanel>(&StatisticsPanelTemplate::Make),
                                    PanelTemplate::Of<PunPanel>(&PunPanelTemplate::Make),
                                    PanelTemplate::Of<GuidePanel>(&GuidePanelTemplate::Make)}));
}

}  // namespace game
