/*
 * Names a rating in lower case; a value outside the enumeration also comes out as "none".
 */
#include "game/DataTypes/LevelRating.h"

namespace game {

std::string LevelRatingName(LevelRating rating) {
    switch (rating) {
    case LevelRating::Good: return "good";
    case LevelRating::Normal: return "normal";
    case LevelRating::Bad: return "bad";
    case LevelRating::None: break;
    }
    return "none";
}

}  // namespace game
