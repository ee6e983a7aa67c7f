// The house video's card for a level names it by its id, as the HUD (ID  1) and the level selector
// (关卡1) do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Managers/UserProgressManager.h"
#include "game/Utils/HouseAdCreatives.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

class HouseAdCreativesTest : public PlayFixture {};

TEST_F(HouseAdCreativesTest, TheCardOfTheFirstUnplayedLevelNamesItByItsId) {
    UserProgressManager::Instance()->MarkLevelAsPlayed(0, "Main");
    std::vector<std::string> badges;
    for (int turn = 0; turn < 2; ++turn) badges.push_back(HouseAdCreatives::Next().badge);  // the daily card and the level's take turns
    EXPECT_NE(std::find(badges.begin(), badges.end(), "关卡1"), badges.end()) << badges[0] << " / " << badges[1];
    EXPECT_NE(std::find(badges.begin(), badges.end(), "每日挑战"), badges.end());
}

}  // namespace
}  // namespace game
