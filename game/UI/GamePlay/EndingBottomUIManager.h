#pragma once
// EndingBottomUIManager: the ending bar after a win or a reveal: the rating row and the button to the
// next level (the win button after a win, the lose button after a reveal). A daily test level must be
// rated before the button shows.
#include "game/DataTypes/LevelRating.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class RatingGroup;

class EndingBottomUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* winButton = nullptr;
        engine::Button* loseButton = nullptr;
        engine::RectTransform* ratingPromptTransform = nullptr;
        RatingGroup* ratingGroup = nullptr;
        float heightScale = 1;  // the layout's anchored heights are multiplied by this (taller targets)
    };
    void Bind(const Parts& parts);  // also: follows the rating, wires the two buttons
    const Parts& BoundParts() const { return parts_; }
    void ResetUI(bool win);
    void OnRatingChanged(LevelRating rating);
    void OnWinButtonClicked() { NextLevel(); }
    void OnLoseButtonClicked() { NextLevel(); }
    void NextLevel();

private:
    bool win_ = false;
    Parts parts_;
};

}  // namespace game
