/*
 * Turns the level play's hint states into a row of selectable boxes and sends the chosen box back
 * as a hint request. Setup sizes the row and OnEnter subscribes the buttons; afterwards a granted
 * hint or an unlock goes through UpdateUI, which rereads the states and settles the choice.
 * selectedIndex_ ties a box to its position in the answer, and needPresentAd_ decides whether the
 * submit or the unlock button shows. An unlock arrives through the ad service's callbacks and ends
 * by submitting the chosen box.
 */
#include "game/UI/Panels/HintPanel.h"

#include <algorithm>

#include "game/Managers/ADManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/PanelManager.h"
#include "game/UI/Components/HintCharBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toast.h"

namespace game {

namespace {

constexpr float ToastSeconds = 2;
constexpr engine::Vector2 ErrorToastPosition{0.5f, 0.26f};  // just below the card and its buttons

}  // namespace

void HintPanel::Setup(const std::vector<CharacterWithPinyin>& characters) {
    // Reset before SetHintBoxCount, which compares each new box with this index to decide whether
    // to mark it.
    selectedIndex_ = 0;
    SetHintBoxCount(static_cast<int>(characters.size()));
    for (std::size_t i = 0; i < characters.size(); ++i)
        currentHintBoxes_[i]->SetCharacterInfo(characters[i].Character, characters[i].Pinyin);
    if (!currentHintBoxes_.empty()) currentHintBoxes_.front()->SetSelected(true);
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    needPresentAd_ = play && play->OfferHintAd();
    UpdateUI();
    // Requested at setup, ahead of the click on the unlock button that shows the video.
    if (needPresentAd_) ADManager::Instance()->LoadReward(RewardAdType::Hint);
}

void HintPanel::OnEnter() {
    BasePanel::OnEnter();
    submitSubscription_ = parts_.submitButton->OnClick.Subscribe([this] { OnSubmit(); });
    unlockSubscription_ = parts_.unlockButton->OnClick.Subscribe([this] { OnUnlock(); });
    closeSubscription_ = parts_.closeButton->OnClick.Subscribe([this] { OnClose(); });
}

void HintPanel::OnExit() {
    submitSubscription_ = {};
    unlockSubscription_ = {};
    closeSubscription_ = {};
    BasePanel::OnExit();
}

// Grows and shrinks at the end only, so the front boxes keep their objects and click handlers:
// going from 4 to 6 creates two, going back destroys the last two.
void HintPanel::SetHintBoxCount(int count) {
    while (static_cast<int>(currentHintBoxes_.size()) < count) {
        HintCharBox* box = engine::Instantiate(parts_.characterHintBoxPrefab, parts_.hintBoxes);
        box->Listen(box->onClick(), [this, box] { OnHintBoxClicked(box); });
        currentHintBoxes_.push_back(box);
        // The box just added sits at size - 1, so with selectedIndex_ at 0 the first box created
        // is the one marked.
        if (static_cast<std::int32_t>(currentHintBoxes_.size()) == selectedIndex_ + 1) box->SetSelected(true);
    }
    while (static_cast<int>(currentHintBoxes_.size()) > count) {
        engine::Object::Destroy(currentHintBoxes_.back()->gameObject());
        currentHintBoxes_.pop_back();
    }
    FitBoxesToRow();
}

// Long answers (six to eight characters) would put the end boxes outside the card: the whole row,
// boxes and gaps, is scaled down about its centre until it fits, so the boxes keep their look.
void HintPanel::FitBoxesToRow() {
    auto* row = engine::RectTransform::Of(parts_.hintBoxes);
    if (!row || currentHintBoxes_.empty()) return;
    const auto* layout = parts_.hintBoxes->GetComponent<engine::LinearLayoutGroup>();
    const float spacing = layout ? layout->Spacing() : 0;
    const auto count = static_cast<float>(currentHintBoxes_.size());
    const float boxWidth = engine::RectTransform::Of(currentHintBoxes_.front()->gameObject())->SizeDelta().x;
    // Eight boxes 100 wide with gaps of 10 need 8 * 100 + 7 * 10 = 870; a row 600 wide is then
    // scaled by 600 / 870, about 0.69. A row that fits gets 1, which also undoes the shrinking
    // left by a longer answer.
    const float needed = count * boxWidth + (count - 1) * spacing;
    const float scale = needed > row->SizeDelta().x ? row->SizeDelta().x / needed : 1.f;
    row->SetLocalScale({scale, scale});
}

// Keeps the choice on a box that can still give a hint, searching from the current choice onwards
// and wrapping to the front; the submit button works only while there is one.
void HintPanel::UpdateUI() {
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    const std::vector<std::int32_t> states = play ? play->HintStates() : std::vector<std::int32_t>();
    const std::size_t count = currentHintBoxes_.size();
    // Without a level play the states are empty, so the boxes keep the progress they had.
    for (std::size_t i = 0; i < states.size() && i < count; ++i) {
        currentHintBoxes_[i]->SetProgress(std::clamp(states[i], 0, 2));
        currentHintBoxes_[i]->SetSelected(false);
    }
    bool found = false;
    for (std::size_t k = 0; k < count && !found; ++k) {
        // The modulo visits each box once: with 4 boxes and choice 2 the order is 2, 3, 0, 1. A
        // box at progress 2 has nothing left to give and is passed over. With no boxes the loop
        // body, and so the modulo by zero, is not reached.
        const std::size_t index = (static_cast<std::size_t>(std::max(selectedIndex_, 0)) + k) % count;
        if (currentHintBoxes_[index]->Progress() <= 1) {
            selectedIndex_ = static_cast<std::int32_t>(index);
            found = true;
        }
    }
    // When no box qualified, selectedIndex_ is unchanged, so the old choice stays marked while the
    // submit button is disabled.
    for (std::size_t i = 0; i < count; ++i) currentHintBoxes_[i]->SetSelected(static_cast<std::int32_t>(i) == selectedIndex_);
    parts_.submitButton->SetInteractable(found);
    parts_.submitButton->gameObject()->SetActive(!needPresentAd_);
    parts_.unlockButton->gameObject()->SetActive(needPresentAd_);
}

void HintPanel::OnHintBoxClicked(HintCharBox* hintBox) {
    // The old choice is unmarked before the clicked box is marked, so clicking the chosen box
    // again leaves it marked.
    if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<std::int32_t>(currentHintBoxes_.size()))
        currentHintBoxes_[static_cast<std::size_t>(selectedIndex_)]->SetSelected(false);
    const auto at = std::find(currentHintBoxes_.begin(), currentHintBoxes_.end(), hintBox);
    if (at == currentHintBoxes_.end()) return;
    selectedIndex_ = static_cast<std::int32_t>(at - currentHintBoxes_.begin());
    hintBox->SetSelected(true);
}

void HintPanel::OnSubmit() {
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<std::int32_t>(currentHintBoxes_.size())) {
        engine::Log::Warning("No hint box selected.");
        return;
    }
    HintCharBox* box = currentHintBoxes_[static_cast<std::size_t>(selectedIndex_)];
    // OnHintBoxClicked accepts a box of any progress and leaves the submit button as it was, so a
    // finished box is turned away here.
    if (box->Progress() > 1) return;
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    // Progress doubles as the step asked for: 0 for the first hint of the character, 1 for the
    // second. A refused request leaves the boxes and the choice alone.
    if (play && play->GetHint(box->Progress(), selectedIndex_)) UpdateUI();
    else engine::Log::Warning("Failed to get hint from game manager.");
}

// The video's callbacks come later from the frame loop: the panel may be gone with its scene by then.
void HintPanel::OnUnlock() {
    const engine::ObjectRef<HintPanel> panel(this);
    ADManager::Instance()->ShowReward(
        RewardAdType::Hint,
        [panel] {
            if (!panel) return;
            if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->StartHintAd();
        },
        [panel] {
            if (panel) panel->OnUnlockCompleted();
        },
        [](const std::string& message) {
            // Captures nothing of the panel, so the message can be shown even after the panel is
            // gone; the lock is left as it was.
            engine::Log::Warning("Failed to show reward ad: {}", message);
            engine::Toast::Show(message, ToastSeconds, engine::Color::Black(), ErrorToastPosition);
        });
}

// The order matters: the level play is unlocked before a hint is asked of it, needPresentAd_ is
// cleared before UpdateUI so that the submit button replaces the unlock button, and UpdateUI
// settles the choice before OnSubmit uses it.
void HintPanel::OnUnlockCompleted() {
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->UnlockHint();
    needPresentAd_ = false;
    UpdateUI();
    engine::Toast::Show(UnlockedMessage, ToastSeconds);
    OnSubmit();
}

void HintPanel::OnClose() { PanelManager::Instance()->Pop(); }

}  // namespace game
