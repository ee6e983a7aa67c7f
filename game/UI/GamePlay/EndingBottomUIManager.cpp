/*
 * Runs the bar shown once a level has ended. ResetUI records the outcome, clears the rating and
 * places the parts; OnRatingChanged decides which button shows, and either button leads to
 * NextLevel, which hands in the rating and moves on.
 */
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

void EndingBottomUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    Listen(parts_.ratingGroup->OnRatingChanged, [this](LevelRating rating) { OnRatingChanged(rating); });
    Listen(parts_.winButton->OnClick, [this] { OnWinButtonClicked(); });
    Listen(parts_.loseButton->OnClick, [this] { OnLoseButtonClicked(); });
}

// The anchored heights of the bar's parts: a test level puts the rating first and the button last.
void EndingBottomUIManager::ResetUI(bool isWin) {
    // Set before the rating is cleared, because OnRatingChanged reads it to choose the button.
    win_ = isWin;
    parts_.ratingGroup->SetRating(LevelRating::None);
    const bool test = IsTestMode();
    // Heights at scale 1, from top to bottom: prompt 110, rating 0, button -90 on a test level;
    // button 90, prompt -43, rating -148 otherwise.
    for (engine::Button* button : {parts_.winButton, parts_.loseButton})
        button->rectTransform()->SetAnchoredPosition({0, (test ? -90.f : 90.f) * parts_.heightScale});
    parts_.ratingPromptTransform->SetAnchoredPosition({0, (test ? 110.f : -43.f) * parts_.heightScale});
    parts_.ratingGroup->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, (test ? 0.f : -148.f) * parts_.heightScale});
}

void EndingBottomUIManager::OnRatingChanged(LevelRating rating) {
    // Outside test levels a rating of None still leaves one button showing.
    if (IsTestMode() && rating == LevelRating::None) {
        parts_.winButton->gameObject()->SetActive(false);
        parts_.loseButton->gameObject()->SetActive(false);
        return;
    }
    parts_.winButton->gameObject()->SetActive(win_);
    parts_.loseButton->gameObject()->SetActive(!win_);
}

void EndingBottomUIManager::NextLevel() {
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    // None means unrated and is not submitted; a rating goes in before play->NextLevel() moves off
    // the level it was given for.
    if (parts_.ratingGroup->CurrentRating() != LevelRating::None) play->SubmitLevelRating(parts_.ratingGroup->CurrentRating());
    play->NextLevel();
}

}  // namespace game
