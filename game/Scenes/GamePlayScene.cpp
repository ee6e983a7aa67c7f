#include "game/Scenes/GamePlayScene.h"

#include "game/Audio/GamePlayAudioManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/GameTrackingManager.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/ViewerPalette.h"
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
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);

    BuildLevelPlay();
    engine::GameObject::Create("GamePlayAudio")->AddComponent<GamePlayAudioManager>();
    PanelLayer::Build({PanelTemplate::Of<WaitingNextPanel>(&WaitingNextPanelTemplate::Make)});
}

}  // namespace game
