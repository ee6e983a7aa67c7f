#pragma once
// HouseAdCreative: what one house ad promotes, chosen by the game (the engine knows no levels).
#include <string>

#include "engine/core/Color.h"

namespace engine {

struct HouseAdCreative {
    std::string badge;    // the band at the top of the card, such as "每日挑战"
    std::string tagline;  // the small line under the badge
    std::string headline;
    std::string body;
    std::string callToAction;  // the button on the card
    Color accent{0.416f, 0.667f, 0.392f, 1};
};

}  // namespace engine
