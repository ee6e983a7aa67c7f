#include "game/UI/GamePlay/RevealBottomUIManager.h"

#include "game/Managers/GamePlayManager.h"
#include "game/UI/GamePlay/RewardAdRequest.h"
#include "engine/core/GameObject.h"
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
    if (needPresentAd) RewardAdRequest::Load(RewardAdType::Reveal);
}

void RevealBottomUIManager::UpdateUI() {
    adButton->gameObject()->SetActive(needPresentAd);
    revealButton->gameObject()->SetActive(!needPresentAd);
    nextButton->gameObject()->SetActive(true);
}

void RevealBottomUIManager::OnRevealButtonClicked() { GamePlayManager::Instance()->RevealAnswer(false); }

void RevealBottomUIManager::OnAdButtonClicked() {
    RewardAdRequest::Show(
        RewardAdType::Reveal, [] { GamePlayManager::Instance()->StartRevealAd(); },
        [this] {
            GamePlayManager::Instance()->RevealAnswer(true);
            needPresentAd = false;
            UpdateUI();
        },
        [](const std::string& message) {
            engine::Log::Warning("Failed to show reward ad: {}", message);
            engine::Toast::Show(message, 2);
        });
}

void RevealBottomUIManager::OnNextButtonClicked() { GamePlayManager::Instance()->NextLevel(); }

}  // namespace game
