// Opening a category: where the player resumes, from the progress record, and what opening leaves
// in the picture cache.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "game/Managers/UserProgressManager.h"

namespace game {

namespace {

using Ids = std::vector<std::int32_t>;

// Opens a category against a prepared progress record and checks the chosen position and the
// pictures then held. The progress must be loaded before opening, since the choice is made from
// it. The cases show the order of choice: the level after the last played one, but not beyond the
// end; otherwise the first unplayed level; otherwise the last level. Opening is a coroutine, yet
// its result is read straight after the start, with no frame in between.
class CatalogueResumeTest : public CatalogueFixture {
protected:
    // The main category's first ten levels (ids 100..109) under the main category's name.
    std::shared_ptr<ImageLevelCategory> TenLevels() {
        const auto& main = *LubanManager::Instance()->MainCategory();
        auto category = std::make_shared<ImageLevelCategory>();
        // Progress() files the last played level under "Main", so the copy has to carry the main
        // category's name for that entry to be found.
        category->CategoryName = main.CategoryName;
        // Ids and records are cut to the same length, so that one index fits both lists.
        category->LevelIds.assign(main.LevelIds.begin(), main.LevelIds.begin() + 10);
        category->Levels.assign(main.Levels.begin(), main.Levels.begin() + 10);
        return category;
    }

    void OpenCategory(std::shared_ptr<ImageLevelCategory> category) {
        catalogue.StartCoroutine(catalogue.LoadCategory(std::move(category)));
    }

    static GameProgress Progress(std::optional<std::int32_t> lastPlayed, const Ids& played) {
        GameProgress progress;
        if (lastPlayed) progress.SetLastPlayedLevel("Main", *lastPlayed);
        for (const auto id : played) progress.MarkLevelAsPlayed(id);
        return progress;
    }
};

TEST_F(CatalogueResumeTest, OpensAfterTheLastPlayedLevelOrAtTheFirstUnplayedOne) {
    // In the case with 100, 101 and 103 played, the first gap is 102, so position 2 wins although
    // a later level was played. A last played id of 200 is not among the ten levels; the first
    // unplayed rule takes over and gives position 1.
    const struct {
        const char* what;
        std::optional<std::int32_t> lastPlayed;
        Ids played;
        std::int32_t expectedIndex;
    } cases[] = {
        {"no progress at all", std::nullopt, {}, 0},
        {"last played at position 4", 104, {104}, 5},
        {"last played at the last position", 109, {109}, 9},
        {"no record for the category: first unplayed", std::nullopt, {100, 101, 103}, 2},
        {"every level played", std::nullopt, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 9},
        {"last played level not in the category", 200, {100}, 1},
    };
    for (const auto& c : cases) {
        UserProgressManager::Instance()->LoadProgress(Progress(c.lastPlayed, c.played));
        // Opening keeps pictures that are already held, so those of the previous case would
        // otherwise show up in this one's list.
        catalogue.UnloadAllLevelImages();
        OpenCategory(TenLevels());

        EXPECT_EQ(catalogue.CurrentLevelIndex(), c.expectedIndex) << c.what;
        const std::int32_t id = 100 + c.expectedIndex;
        EXPECT_EQ(catalogue.CurrentLevel()->Id(), id) << c.what;
        // Position 5 gives 105 and 106 with four handles; position 9 is the last and gives 109
        // alone with two.
        EXPECT_EQ(Cached(), c.expectedIndex < 9 ? (Ids{id, id + 1}) : (Ids{id})) << c.what;
        EXPECT_EQ(LiveHandles(), 2 * static_cast<int>(Cached().size())) << c.what;
    }
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CatalogueResumeTest, OpeningACategoryKeepsThePicturesAlreadyHeld) {
    SelectMain();
    ASSERT_TRUE(catalogue.LoadLevelByIndex(11));
    // This progress belongs to the main category, so the test pool still opens at its first level.
    UserProgressManager::Instance()->LoadProgress(Progress(101, {101}));

    OpenCategory(LubanManager::Instance()->TestCategory());

    EXPECT_TRUE(catalogue.IsTestMode());
    EXPECT_EQ(catalogue.CurrentLevel()->Id(), 200);
    EXPECT_EQ(Cached(), (Ids{111, 112, 200, 201}));
    EXPECT_EQ(LiveHandles(), 8);
}

TEST_F(CatalogueResumeTest, AnEmptyOrAbsentCategoryChangesNothing) {
    SelectMain();
    ASSERT_TRUE(catalogue.LoadLevelByIndex(3));

    // Both kinds of unusable category are turned away before the selection is touched: name,
    // position and pictures stay those of level 103.
    OpenCategory(nullptr);
    OpenCategory(std::make_shared<ImageLevelCategory>());

    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Category is empty or null.", "Category is empty or null."}));
    EXPECT_EQ(catalogue.CurrentCategoryName(), "Main");
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 3);
    EXPECT_EQ(Cached(), (Ids{103, 104}));
}

}  // namespace

}  // namespace game
