/*
 * Keeps one rating for the row: a button only asks for a state, and SetRating stores it, updates
 * the buttons and then tells listeners.
 */
#include "game/UI/Components/RatingGroup.h"

#include "game/UI/Components/RatingButton.h"

namespace game {

void RatingGroup::Bind(const Parts& parts) {
    parts_ = parts;
    if (parts_.goodButton) Listen(parts_.goodButton->OnToggled, [this](bool on) { OnGoodToggled(on); });
    if (parts_.normalButton) Listen(parts_.normalButton->OnToggled, [this](bool on) { OnNormalToggled(on); });
    if (parts_.badButton) Listen(parts_.badButton->OnToggled, [this](bool on) { OnBadToggled(on); });
    SetRating(LevelRating::None);
}

void RatingGroup::SetRating(LevelRating rating) {
    currentRating_ = rating;
    const std::pair<RatingButton*, LevelRating> buttons[] = {
        {parts_.goodButton, LevelRating::Good}, {parts_.normalButton, LevelRating::Normal}, {parts_.badButton, LevelRating::Bad}};
    // SetSelected does not raise OnToggled, so this cannot loop back. With None no button matches
    // and all are cleared.
    for (const auto& [button, its] : buttons)
        if (button) button->SetSelected(currentRating_ == its);
    OnRatingChanged.Invoke(currentRating_);
}

void RatingGroup::OnToggled(LevelRating rating, bool isSelected) {
    if (isSelected) SetRating(rating);
    else if (currentRating_ == rating) SetRating(LevelRating::None);
}

}  // namespace game
