/*
 * Drives the gameplay screen from the level play's events. Start subscribes, fills the screen for
 * the current level and shows the bar for the current state; from then on OnGameStateChanged
 * prepares the parts a state needs and UpdateBottomUI switches the bars. Text and keys that
 * nothing else claimed come in separately, and are checked against the state and the open panels
 * before they reach the guess input or a bar's button.
 */
#include "game/UI/GamePlay/GamePlayUIManager.h"

#include "game/Managers/GameManager.h"
#include "game/DataTypes/ImageLevelData.h"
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
#include "game/UI/Components/KeyboardInputController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/ParticleSystem.h"

namespace game {

void GamePlayUIManager::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    Listen(play->OnGameStateChanged, [this](GameState state) { OnGameStateChanged(state); });
    Listen(play->OnContentEnded, [](bool isTest) { ShowEndOfContent(isTest); });
    Listen(engine::UiSystem::Current().OnUnclaimedText, [this](const std::string& text) { OnUnclaimedText(text); });
    Listen(engine::UiSystem::Current().OnUnclaimedKey, [this](engine::Key key) { OnUnclaimedKey(key); });
    // The listeners hear only later changes, so the present level and state are applied by hand.
    ResetLevelUI();
    // A level restored as failed before this screen listened still needs its reveal bar set up.
    if (play->State() == GameState::Failed) parts_.revealBottomUIManager->Setup();
    UpdateBottomUI(play->State());
}

namespace {

// Only keys meant for the board: no panel (the tutorial is one) is over it.
bool BoardTakesKeys() {
    // With no panel manager the board takes the keys.
    const auto* panels = PanelManager::Instance();
    return !(panels && panels->IsAnyPanelOpen());
}

// Invoking OnClick runs the same listeners as a click; the result tells the caller whether to try
// another button.
bool ClickIfOffered(engine::Button* button) {
    if (!button || !button->gameObject()->ActiveInHierarchy() || !button->IsInteractable()) return false;
    button->OnClick.Invoke();
    return true;
}

}  // namespace

void GamePlayUIManager::OnUnclaimedText(const std::string& text) {
    const GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play || play->State() != GameState::Playing || !BoardTakesKeys()) return;
    KeyboardInputController* input = parts_.playingBottomUIManager->BoundParts().keyboardInputController.Get();
    if (!input) return;
    // Opened first, so the letter that opens the input is also typed into it.
    input->OpenInput();
    input->BoundParts().inputField->ReceiveText(text);
}

void GamePlayUIManager::OnUnclaimedKey(engine::Key key) {
    const GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (key != engine::Key::Enter || !play || !BoardTakesKeys()) return;
    // The bars are hidden through their canvas groups, not deactivated, so the state picks whose
    // button may be tried. When both ending buttons are inactive, as OnRatingChanged leaves them
    // on an unrated test level, Enter does nothing.
    if (play->State() == GameState::Failed) ClickIfOffered(parts_.revealBottomUIManager->BoundParts().nextButton);
    else if (play->State() != GameState::Playing && !ClickIfOffered(parts_.endingBottomUIManager->BoundParts().winButton))
        ClickIfOffered(parts_.endingBottomUIManager->BoundParts().loseButton);
}

void GamePlayUIManager::OnGameStateChanged(GameState newState) {
    // Each case prepares its parts before UpdateBottomUI shows the bar, so the last level's rating
    // and layout do not appear with it.
    switch (newState) {
    case GameState::Playing: ResetLevelUI(); break;
    case GameState::Failed: parts_.revealBottomUIManager->Setup(); break;
    case GameState::Revealed: parts_.endingBottomUIManager->ResetUI(false); break;
    case GameState::Win:
        PlayWinEffects();
        parts_.endingBottomUIManager->ResetUI(true);
        break;
    }
    if (newState == GameState::Revealed || newState == GameState::Win)
        if (const auto level = ImageLevelManager::Instance()->CurrentLevel()) parts_.levelPanel->ShowAnswer(*level);
    UpdateBottomUI(newState);
}

void GamePlayUIManager::UpdateBottomUI(GameState state) {
    SetCanvasGroupVisibility(parts_.playingCanvasGroup, state == GameState::Playing);
    SetCanvasGroupVisibility(parts_.revealCanvasGroup, state == GameState::Failed);
    SetCanvasGroupVisibility(parts_.endingCanvasGroup, state == GameState::Revealed || state == GameState::Win);
}

void GamePlayUIManager::SetCanvasGroupVisibility(engine::CanvasGroup* canvasGroup, bool isVisible) {
    // Alpha alone would leave an invisible bar still taking clicks, since its object stays active.
    canvasGroup->SetAlpha(isVisible ? 1.f : 0.f);
    canvasGroup->SetInteractable(isVisible);
    canvasGroup->SetBlocksRaycasts(isVisible);
}

void GamePlayUIManager::ResetLevelUI() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    parts_.levelInfo->ResetLevel(level);
    parts_.levelPanel->ResetLevel(level);
    parts_.playingBottomUIManager->ResetLevel(level);
    // Cleared before the guesses are added again below; the other order would wipe the restored
    // rows.
    parts_.guessHistoryUIManager->ClearHistory();
    // The last level's confetti ends with it, not over the new level's pictures.
    for (const auto& effect : parts_.winEffects)
        if (effect) effect->Stop();
    // A level in progress comes back with its rows.
    if (const GamePlayManager* play = GameManager::Instance()->CurrentGameManager())
        for (const GuessOutcome& guess : play->Guesses()) parts_.guessHistoryUIManager->AddGuessHistory(guess);
}

void GamePlayUIManager::ShowEndOfContent(bool isTest) {
    // Without a panel manager no notice is shown. isTest is copied into the callback, so it stays
    // valid whenever Push runs it.
    if (auto* panels = PanelManager::Instance())
        panels->Push<WaitingNextPanel>([isTest](WaitingNextPanel& panel) { panel.Setup(isTest); });
}

void GamePlayUIManager::PlayWinEffects() {
    for (const auto& effect : parts_.winEffects) {
        if (!effect) continue;
        // Stopped first, so that an effect still running starts over.
        effect->Stop();
        effect->Play();
    }
}

}  // namespace game
