#include "game/UI/GamePlay/GamePlayUIManager.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/GamePlay/EndingBottomUIManager.h"
#include "game/UI/GamePlay/GuessHistoryUIManager.h"
#include "game/UI/GamePlay/LevelInfoUIManager.h"
#include "game/UI/GamePlay/LevelPanelUIManger.h"
#include "game/UI/GamePlay/PlayingBottomUIManager.h"
#include "game/UI/GamePlay/RevealBottomUIManager.h"
#include "game/UI/Panels/WaitingNextPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"

namespace game {

void GamePlayUIManager::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    Listen(play->OnGameStateChanged, [this](GameState state) { OnGameStateChanged(state); });
    Listen(play->OnContentEnded, [](bool isTest) { ShowEndOfContent(isTest); });
    ResetLevelUI();
    UpdateBottomUI(play->State());
}

void GamePlayUIManager::OnGameStateChanged(GameState newState) {
    switch (newState) {
    case GameState::Playing: ResetLevelUI(); break;
    case GameState::Failed: parts_.revealBottomUIManager->Setup(); break;
    case GameState::Revealed: parts_.endingBottomUIManager->ResetUI(false); break;
    case GameState::Win:
        PlayWinEffects();
        parts_.endingBottomUIManager->ResetUI(true);
        break;
    }
    UpdateBottomUI(newState);
}

void GamePlayUIManager::UpdateBottomUI(GameState state) {
    SetCanvasGroupVisibility(parts_.playingCanvasGroup, state == GameState::Playing);
    SetCanvasGroupVisibility(parts_.revealCanvasGroup, state == GameState::Failed);
    SetCanvasGroupVisibility(parts_.endingCanvasGroup, state == GameState::Revealed || state == GameState::Win);
}

void GamePlayUIManager::SetCanvasGroupVisibility(engine::CanvasGroup* canvasGroup, bool isVisible) {
    canvasGroup->SetAlpha(isVisible ? 1.f : 0.f);
    canvasGroup->SetInteractable(isVisible);
    canvasGroup->SetBlocksRaycasts(isVisible);
}

void GamePlayUIManager::ResetLevelUI() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    parts_.levelInfo->ResetLevel(level);
    parts_.levelPanel->ResetLevel(level);
    parts_.playingBottomUIManager->ResetLevel(level);
    parts_.guessHistoryUIManager->ClearHistory();
}

void GamePlayUIManager::ShowEndOfContent(bool isTest) {
    if (auto* panels = PanelManager::Instance())
        panels->Push<WaitingNextPanel>([isTest](WaitingNextPanel& panel) { panel.Setup(isTest); });
}

void GamePlayUIManager::PlayWinEffects() {
    for (const auto& effect : parts_.winEffects) {
        if (!effect) continue;
        effect->Stop();
        effect->Play();
    }
}

}  // namespace game
