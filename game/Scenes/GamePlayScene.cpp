#include "game/Scenes/GamePlayScene.h"

#include "game/Managers/GamePlayManager.h"
#include "game/Managers/GameTrackingManager.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/GamePlayScreen.h"
#include "game/Scenes/ScreenPalette.h"
#include "game/Scenes/SettingPanelTemplate.h"
#include "game/Scenes/PunPanelTemplate.h"
#include "game/Scenes/StatisticsPanelTemplate.h"
#include "game/UI/Panels/PunPanel.h"
#include "game/UI/Panels/StatisticsPanel.h"
#include "game/UI/Components/SafeArea.h"
#include "game/Scenes/WaitingNextPanelTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

GamePlayManager* GamePlayScene::BuildLevelPlay() {
    engine::GameObject* play = engine::GameObject::Create("GamePlay");
    play->AddComponent<GameTrackingManager>();
    return play->AddComponent<GamePlayManager>();
}

void GamePlayScene::Build(engine::Scene&) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* background = engine::RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ScreenPalette::Paper);
    engine::RectTransform* safeArea = engine::RectTransform::Create("SafeArea", canvas);
    safeArea->Stretch();
    safeArea->gameObject()->AddComponent<SafeArea>();

    BuildLevelPlay();
    GamePlayScreen::Build(safeArea->gameObject());
    PanelLayer::Build({PanelTemplate::Of<WaitingNextPanel>(&WaitingNextPanelTemplate::Make),
                       PanelTemplate::Of<SettingPanel>(
                           [](engine::GameObject* parent) { return SettingPanelTemplate::Make(parent, true); }),
                       PanelTemplate::Of<StatisticsPanel>(&StatisticsPanelTemplate::Make),
                       PanelTemplate::Of<PunPanel>(&PunPanelTemplate::Make)});
}

}  // namespace game
