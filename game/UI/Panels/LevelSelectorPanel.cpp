/*
 * Shows the catalogue's pages one at a time and turns a chosen card into the level being played.
 * OnEnter subscribes the buttons and calls Setup, which reads the page index and count; the arrows
 * then move currentPageIndex_, and each move updates the indicator and fetches the page's cards. A
 * chosen card goes through OnLevelSelected, which needs no panel state.
 */
#include "game/UI/Panels/LevelSelectorPanel.h"

#include <fmt/format.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Components/LevelCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void LevelSelectorPanel::OnEnter() {
    BasePanel::OnEnter();
    backSubscription_ = parts_.backButton->OnClick.Subscribe([this] { OnBackButtonClicked(); });
    previousSubscription_ = parts_.previousPageButton->OnClick.Subscribe([this] { OnPreviousPageButtonClicked(); });
    nextSubscription_ = parts_.nextPageButton->OnClick.Subscribe([this] { OnNextPageButtonClicked(); });
    Setup();
}

void LevelSelectorPanel::OnExit() {
    backSubscription_ = {};
    previousSubscription_ = {};
    nextSubscription_ = {};
    BasePanel::OnExit();
}

void LevelSelectorPanel::Setup() {
    ImageLevelManager* catalogue = ImageLevelManager::Instance();
    currentPageIndex_ = catalogue->GetCurrentLevelPageIndex();
    totalPageCount_ = catalogue->GetCategoryPageCount();
    UpdatePageIndicator();
    ShowPage();
}

void LevelSelectorPanel::ShowPage() {
    ImageLevelResourceManager::PageItems items;
    if (ImageLevelManager::Instance()->TryGetPageData(currentPageIndex_, items)) RefreshLevelList(items);
    else engine::Log::Error("Failed to get level data for page index {}", currentPageIndex_);
}

void LevelSelectorPanel::UpdatePageIndicator() {
    // The index counts from 0 and the display from 1: index 0 of 5 shows 1/5 with the previous
    // arrow disabled, index 4 shows 5/5 with the next arrow disabled.
    parts_.pageIndicatorText->SetText(fmt::format(PageIndicatorFormat, currentPageIndex_ + 1, totalPageCount_));
    parts_.previousPageButton->SetInteractable(currentPageIndex_ > 0);
    parts_.nextPageButton->SetInteractable(currentPageIndex_ < totalPageCount_ - 1);
}

// The old cards leave the layout at once (their objects go at the end of the frame), so a page
// never shows twelve cards for a frame.
void LevelSelectorPanel::RefreshLevelList(const std::vector<std::shared_ptr<const ImageLevelData>>& levelDataList) {
    // Walking upwards relies on Destroy being deferred: if children left the container at once,
    // the count would shrink while i grew and every second card would be skipped.
    for (std::size_t i = 0; i < parts_.levelListContainer->ChildCount(); ++i) {
        engine::GameObject* old = parts_.levelListContainer->Child(i);
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    for (const auto& level : levelDataList) {
        LevelCard* card = engine::Instantiate(parts_.levelCardPrefab, parts_.levelListContainer);
        card->SetLevelData(level);
        // OnLevelSelected is static, so the card stores a plain function pointer and no reference
        // to this panel.
        card->OnCardSelected.push_back(&OnLevelSelected);
    }
}

void LevelSelectorPanel::OnLevelSelected(const std::shared_ptr<const ImageLevelData>& level) {
    // The catalogue switches level before the play is told to reload. Without a play, the switch
    // still happens and the panels still close.
    ImageLevelManager::Instance()->LoadLevel(level->Id());
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->ReloadLevel();
    PanelManager::Instance()->PopAll();
}

void LevelSelectorPanel::OnBackButtonClicked() { PanelManager::Instance()->PopAll(); }

void LevelSelectorPanel::OnPreviousPageButtonClicked() {
    if (currentPageIndex_ <= 0) return;
    --currentPageIndex_;
    UpdatePageIndicator();
    ShowPage();
}

void LevelSelectorPanel::OnNextPageButtonClicked() {
    // With 3 pages, index 2 meets 2 >= 2 and stays put; with no pages, 0 >= -1 returns as well.
    if (currentPageIndex_ >= totalPageCount_ - 1) return;
    ++currentPageIndex_;
    UpdatePageIndicator();
    ShowPage();
}

}  // namespace game
