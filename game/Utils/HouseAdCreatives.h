#pragma once
// HouseAdCreatives: what the built-in ad network promotes. Videos take turns: the daily challenge,
// then the first main level the player has not played yet (the daily challenge again when every
// level is played or the tables are not loaded).
#include "engine/services/ads/HouseAdCreative.h"

namespace game {

class HouseAdCreatives {
public:
    static engine::HouseAdCreative Next();
    static engine::HouseAdCreative DailyChallenge();
};

}  // namespace game
