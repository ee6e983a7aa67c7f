#include "game/UI/GamePlay/RevealBottomUIManager.h"

#include "game/Managers/ADManager.h"
#include "game/Managers/GamePlayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toast.h"

namespace game {

void RevealBottomUIManager::Bind() {
    Listen(revealButton->OnClick, [this] { OnRevealButtonClicked(); });
    Listen(adButton->OnClick, [this] { OnAdButtonClicked(); });
    Listen(nextButton->OnClick, [this] { OnNextButtonClicked(); });
}

void RevealBottomUIManager::Setup() {
    needPresentAd = GamePlayManager::Instance()->NeedPresentRevealAd();
    UpdateUI();
    if (needPresentAd) ADManager::Instance()->LoadReward(RewardAdType::Reveal);
}

void RevealBottomUIManager::UpdateUI() {
    adButton->gameObject()->SetActive(needPresentAd);
    revealButton->gameObject()->SetActive(!needPresentAd);
    nextButton->gameObject()->SetActive(true);
}

void RevealBottomUIManager::OnRevealButtonClicked() { GamePlayManager::Instance()->RevealAnswer(false); }

// The video's callbacks come from later frames: the level play and this bar may be gone by then.
void RevealBottomUIManager::OnAdButtonClicked() {
    engine::ObjectRef<GamePlayManager> play(GamePlayManager::Instance());
    engine::ObjectRef<RevealBottomUIManager> bar(this);
    ADManager::Instance()->ShowReward(
        RewardAdType::Reveal, [play] { if (play) play->StartRevealAd(); },
        [play, bar] {
            if (play) play->RevealAnswer(true);
            if (!bar) return;
            bar->needPresentAd = false;
            bar->UpdateUI();
        },
        [](const std::string& message) {
            engine::Log::Warning("Failed to show reward ad: {}", message);
            engine::Toast::Show(message, 2);
        });
}

void RevealBottomUIManager::OnNextButtonClicked() { GamePlayManager::Instance()->NextLevel(); }

}  // namespace game
