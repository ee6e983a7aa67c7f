#pragma once
// RatingGroup: the rating row of three RatingButtons (good, normal, bad), at most one selected.
// Tapping an unselected one selects it and clears the others; tapping the selected one clears it.
#include "game/DataTypes/LevelRating.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class RatingButton;

class RatingGroup : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        RatingButton* goodButton = nullptr;
        RatingButton* normalButton = nullptr;
        RatingButton* badButton = nullptr;
    };
    void Bind(const Parts& parts);  // also: listens to the three buttons, then SetRating(None)

    engine::Event<LevelRating> OnRatingChanged;  // on every SetRating, also when unchanged

    LevelRating CurrentRating() const { return currentRating_; }
    void SetRating(LevelRating rating);
    void ResetRating() { SetRating(LevelRating::None); }
    void OnGoodToggled(bool isSelected) { OnToggled(LevelRating::Good, isSelected); }
    void OnNormalToggled(bool isSelected) { OnToggled(LevelRating::Normal, isSelected); }
    void OnBadToggled(bool isSelected) { OnToggled(LevelRating::Bad, isSelected); }

private:
    void OnToggled(LevelRating rating, bool isSelected);

    LevelRating currentRating_ = LevelRating::None;
    Parts parts_;
};

}  // namespace game
