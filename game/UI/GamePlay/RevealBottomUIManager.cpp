/*
 * Runs the choices offered after a failed level. Setup asks the level play whether this reveal
 * needs an ad, and needPresentAd_ then decides which of the two reveal buttons UpdateUI shows,
 * while the next button stays in both cases. A direct reveal goes straight to the level play; the
 * ad path returns through callbacks that reveal the answer and switch the bar to the direct
 * button.
 */
#include "game/UI/GamePlay/RevealBottomUIManager.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ADManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toast.h"

namespace game {

namespace {

constexpr engine::Vector2 ErrorToastPosition{0.5f, 0.36f};  // just above the bar's buttons, which it leaves free

}  // namespace

void RevealBottomUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    Listen(parts_.revealButton->OnClick, [this] { OnRevealButtonClicked(); });
    Listen(parts_.adButton->OnClick, [this] { OnAdButtonClicked(); });
    Listen(parts_.nextButton->OnClick, [this] { OnNextButtonClicked(); });
}

void RevealBottomUIManager::Setup() {
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    needPresentAd_ = play && play->OfferRevealAd();
    UpdateUI();
    // Loading starts as the bar is set up, ahead of the tap, and only where a video is needed.
    if (needPresentAd_) ADManager::Instance()->LoadReward(RewardAdType::Reveal);
}

void RevealBottomUIManager::UpdateUI() {
    parts_.adButton->gameObject()->SetActive(needPresentAd_);
    parts_.revealButton->gameObject()->SetActive(!needPresentAd_);
    parts_.nextButton->gameObject()->SetActive(true);
}

void RevealBottomUIManager::OnRevealButtonClicked() {
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->RevealAnswer(false);
}

// The callbacks come later, from the frame loop: by then the scene may be gone.
void RevealBottomUIManager::OnAdButtonClicked() {
    engine::ObjectRef<GamePlayManager> play = GameManager::Instance()->CurrentGameManager();
    ADManager::Instance()->ShowReward(
        RewardAdType::Reveal, [play] { if (play) play->StartRevealAd(); },
        [play, bar = engine::ObjectRef<RevealBottomUIManager>(this)] {
            // The play and the bar are tested separately, so the answer is still revealed when
            // only the bar has gone.
            if (play) play->RevealAnswer(true);
            if (!bar) return;
            // With the flag cleared, UpdateUI swaps the ad button for the direct one until Setup
            // decides anew.
            bar->needPresentAd_ = false;
            bar->UpdateUI();
        },
        [bar = engine::ObjectRef<RevealBottomUIManager>(this)](const std::string& message) {
            engine::Log::Warning("Failed to show reward ad: {}", message);
            // An error leaves needPresentAd_ set, so the ad button stays for another try.
            engine::Toast::ShowOver(bar ? bar->GetComponent<engine::RectTransform>() : nullptr, message, 2, ErrorToastPosition.y);  // the bar's column
        });
}

void RevealBottomUIManager::OnNextButtonClicked() {
    if (GamePlayManager* play = GameManager::Instance()->CurrentGameManager()) play->NextLevel();
}

}  // namespace game
