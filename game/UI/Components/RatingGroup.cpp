/*
 * Keeps the three buttons in step with one current rating. A button's request goes through
 * OnToggled to SetRating, which stores the rating, updates the buttons and then tells listeners.
 */
#include "game/UI/Components/RatingGroup.h"

#include "game/UI/Components/RatingButton.h"

namespace game {

void RatingGroup::Bind() {
    if (goodButton) Listen(goodButton->OnToggled, [this](bool on) { OnGoodToggled(on); });
    if (normalButton) Listen(normalButton->OnToggled, [this](bool on) { OnNormalToggled(on); });
    if (badButton) Listen(badButton->OnToggled, [this](bool on) { OnBadToggled(on); });
    SetRating(LevelRating::None);
}

void RatingGroup::SetRating(LevelRating rating) {
    currentRating_ = rating;
    const std::pair<RatingButton*, LevelRating> buttons[] = {
        {goodButton, LevelRating::Good}, {normalButton, LevelRating::Normal}, {badButton, LevelRating::Bad}};
    // At most one comparison holds, and none does for None, so this also clears the previous
    // choice.
    for (const auto& [button, its] : buttons)
        if (button) button->SetSelected(currentRating_ == its);
    OnRatingChanged.Invoke(currentRating_);
}

void RatingGroup::OnToggled(LevelRating rating, bool isSelected) {
    // A request to switch off counts only from the button holding the current rating; otherwise it
    // would wipe another button's choice.
    if (isSelected) SetRating(rating);
    else if (currentRating_ == rating) SetRating(LevelRating::None);
}

}  // namespace game
