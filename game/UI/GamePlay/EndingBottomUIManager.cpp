#include "game/UI/GamePlay/EndingBottomUIManager.h"

#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/UI/Components/RatingGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
bool IsTestMode() { return ImageLevelManager::Instance()->IsTestMode(); }
}  // namespace

void EndingBottomUIManager::Bind() {
    Listen(ratingGroup->OnRatingChanged, [this](LevelRating rating) { OnRatingChanged(rating); });
    Listen(winButton->OnClick, [this] { OnWinButtonClicked(); });
    Listen(loseButton->OnClick, [this] { OnLoseButtonClicked(); });
}

// The anchored heights of the bar's parts: a test level puts the rating first and the button last.
void EndingBottomUIManager::ResetUI(bool isWin) {
    win_ = isWin;
    ratingGroup->SetRating(LevelRating::None);
    const bool test = IsTestMode();
    for (engine::Button* button : {winButton, loseButton})
        button->rectTransform()->SetAnchoredPosition({0, (test ? -90.f : 90.f) * heightScale});
    ratingPromptTransform->SetAnchoredPosition({0, (test ? 110.f : -43.f) * heightScale});
    ratingGroup->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, (test ? 0.f : -148.f) * heightScale});
}

void EndingBottomUIManager::OnRatingChanged(LevelRating rating) {
    if (IsTestMode() && rating == LevelRating::None) {
        winButton->gameObject()->SetActive(false);
        loseButton->gameObject()->SetActive(false);
        return;
    }
    winButton->gameObject()->SetActive(win_);
    loseButton->gameObject()->SetActive(!win_);
}

void EndingBottomUIManager::NextLevel() {
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    if (ratingGroup->CurrentRating() != LevelRating::None) play->SubmitLevelRating(ratingGroup->CurrentRating());
    play->NextLevel();
}

}  // namespace game
