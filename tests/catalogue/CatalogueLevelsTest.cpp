// The catalogue's stepping, jumping, paging and picture cache: after every move the cache holds the
// expected levels and the asset store exactly their two loads each.
#include <algorithm>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"

namespace game {

namespace {

using Ids = std::vector<std::int32_t>;

// Checks navigation through three views that have to agree: the selected level and position, the
// sorted ids whose pictures are held, and the store's live handles. A held level accounts for two
// handles, its reference and its puzzle picture, so the handle count is twice the number of ids.
// Moves within a category need that category to be selected first. The log counts as part of the
// result, either as an exact list of warnings or as empty. Within a test each expected list builds
// on the moves before it, so steps cannot be reordered freely.
class CatalogueLevelsTest : public CatalogueFixture {
protected:
    // Gives -1 when no level is current. The two calls may return different record objects, which
    // does not matter as only the id is read.
    std::int32_t CurrentId() { return catalogue.CurrentLevel() ? catalogue.CurrentLevel()->Id() : -1; }

    Ids PageIds(std::int32_t page, bool expected = true) {
        // The list starts with a stale entry on purpose: a refused page must come back empty,
        // which shows that the call clears the list on failure too.
        ImageLevelResourceManager::PageItems items{LubanManager::Instance()->GetLevelDataById(100)};
        EXPECT_EQ(catalogue.TryGetPageData(page, items), expected) << "page " << page;
        Ids ids;
        for (const auto& item : items) ids.push_back(item->Id());
        return ids;
    }
};

TEST_F(CatalogueLevelsTest, ThirteenLevelsMakeThreePagesWhosePicturesStayCached) {
    SelectMain();
    EXPECT_EQ(catalogue.GetCategoryPageCount(), 3);

    EXPECT_EQ(PageIds(2), (Ids{112}));
    EXPECT_EQ(Cached(), (Ids{112}));
    EXPECT_EQ(LiveHandles(), 2);
    EXPECT_EQ(PageIds(0), (Ids{100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(Cached(), (Ids{100, 101, 102, 103, 104, 105, 112}));
    EXPECT_EQ(LiveHandles(), 14);
    for (const auto& [id, handles] : resources.LevelImageHandles()) {
        handles.RefImageHandle().WaitForCompletion();  // started by the page, not waited for
        handles.PuzzleImageHandle().WaitForCompletion();
        EXPECT_TRUE(handles.RefImageHandle().Succeeded()) << id;
        EXPECT_TRUE(handles.PuzzleImageHandle().Succeeded()) << id;
    }
    EXPECT_TRUE(log.Texts().empty());

    EXPECT_EQ(PageIds(3, false), Ids{});
    EXPECT_EQ(PageIds(-1, false), Ids{});
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Invalid page index 3. Total pages: 3.", "Invalid page index -1. Total pages: 3."}));
    EXPECT_EQ(LiveHandles(), 14);
}

TEST_F(CatalogueLevelsTest, WithoutLevelsThereAreNoPagesAndNoMessage) {
    EXPECT_EQ(catalogue.GetCategoryPageCount(), 0);
    // With no category selected the page is refused silently, unlike a bad index in a category
    // that has pages. A category without levels, set next, behaves the same.
    EXPECT_EQ(PageIds(0, false), Ids{});
    resources.SetCategory(std::make_shared<ImageLevelCategory>());
    EXPECT_EQ(catalogue.GetCategoryPageCount(), 0);
    EXPECT_EQ(PageIds(0, false), Ids{});
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(LiveHandles(), 0);
}

TEST_F(CatalogueLevelsTest, SteppingKeepsTheCurrentAndNextLevelAndReleasesThePrevious) {
    SelectMain();
    ASSERT_TRUE(catalogue.LoadLevelByIndex(4));
    EXPECT_EQ(CurrentId(), 104);
    EXPECT_EQ(Cached(), (Ids{104, 105}));
    EXPECT_TRUE(resources.LevelImageHandles().at(104).RefImageHandle().IsDone());  // opening waits

    ASSERT_TRUE(catalogue.LoadNextLevel());
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 5);
    EXPECT_EQ(Cached(), (Ids{105, 106}));
    EXPECT_EQ(LiveHandles(), 4);

    ASSERT_TRUE(catalogue.LoadLevelByIndex(5));  // re-opening the current position keeps everything
    EXPECT_EQ(Cached(), (Ids{105, 106}));

    ASSERT_TRUE(catalogue.LoadLevelByIndex(4));  // one back: level 105 is the new next level
    EXPECT_EQ(Cached(), (Ids{104, 105, 106}));
    EXPECT_EQ(LiveHandles(), 6);

    ASSERT_TRUE(catalogue.LoadLevelByIndex(7));  // a jump releases the level it leaves
    EXPECT_EQ(Cached(), (Ids{105, 106, 107, 108}));
    ASSERT_TRUE(catalogue.LoadLevelByIndex(3));  // and the preload it overtook stays
    EXPECT_EQ(Cached(), (Ids{103, 104, 105, 106, 108}));
    EXPECT_EQ(LiveHandles(), 10);
    EXPECT_EQ(catalogue.GetCurrentLevelPageIndex(), 0);
    EXPECT_TRUE(log.Texts().empty());

    catalogue.UnloadAllLevelImages();
    EXPECT_EQ(Cached(), Ids{});
    EXPECT_EQ(LiveHandles(), 0);
    EXPECT_EQ(CurrentId(), 103);  // the selection outlives the pictures
}

TEST_F(CatalogueLevelsTest, MovesOutsideTheCategoryFailAndChangeNothing) {
    EXPECT_FALSE(catalogue.LoadNextLevel());
    EXPECT_FALSE(catalogue.LoadLevelByIndex(0));
    EXPECT_FALSE(catalogue.TryJumpToLevel(100));
    SelectMain();
    // Position 12 is the last, so there is no successor to preload, and 12 / 6 puts it on page 2.
    ASSERT_TRUE(catalogue.TryJumpToLevel(112));
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 12);
    EXPECT_EQ(catalogue.GetCurrentLevelPageIndex(), 2);
    EXPECT_EQ(Cached(), (Ids{112}));

    EXPECT_FALSE(catalogue.LoadNextLevel());
    EXPECT_FALSE(catalogue.LoadLevelByIndex(-1));
    EXPECT_FALSE(catalogue.TryJumpToLevel(200));

    // Six refused moves give six warnings in call order. Stepping past the end and asking for a
    // negative index share the text used when no category is selected, so that message alone does
    // not tell these cases apart.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Current category is null. Cannot load next level.",
                                        "No levels available in current category.",
                                        "Cannot jump to level. Level ID 100 not found in current category ''.",
                                        "No levels available in current category.",
                                        "No levels available in current category.",
                                        "Cannot jump to level. Level ID 200 not found in current category 'Main'."}));
    EXPECT_EQ(CurrentId(), 112);
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 12);
    EXPECT_EQ(Cached(), (Ids{112}));
    EXPECT_EQ(LiveHandles(), 2);
}

TEST_F(CatalogueLevelsTest, OpeningByIdPreloadsTheNextLevelOfTheCategory) {
    SelectMain();
    catalogue.LoadLevel(103);
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 3);
    EXPECT_EQ(Cached(), (Ids{103, 104}));

    catalogue.LoadLevel(104);  // the old level is kept only when it is the new one or its successor
    EXPECT_EQ(Cached(), (Ids{104, 105}));
    catalogue.LoadLevel(110, 103, std::nullopt);
    EXPECT_EQ(Cached(), (Ids{103, 105, 110}));
    catalogue.LoadLevel(103, 110, std::string("Elsewhere"));
    EXPECT_EQ(Cached(), (Ids{103, 105, 110}));
    EXPECT_EQ(catalogue.CurrentCategoryName(), "Elsewhere");
    catalogue.LoadLevel(112);  // the last level has no successor
    EXPECT_EQ(Cached(), (Ids{105, 110, 112}));
    EXPECT_EQ(LiveHandles(), 6);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CatalogueLevelsTest, ALevelOutsideTheCategoryOpensAndTheNextMoveStartsAtTheFirstPosition) {
    SelectMain();
    catalogue.LoadLevel(MissingPuzzleLevel, -1, std::nullopt);

    EXPECT_EQ(catalogue.CurrentLevelIndex(), -1);
    EXPECT_EQ(CurrentId(), MissingPuzzleLevel);
    // A position of -1 still maps to page 0, so a caller gets a page it can show.
    EXPECT_EQ(catalogue.GetCurrentLevelPageIndex(), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Current level ID 300 not found in current category 'Main'."}));
    // Stepping on from -1 lands on index 0. The level from outside is released like a regular one,
    // leaving 100 and 101 with four handles.
    ASSERT_TRUE(catalogue.LoadNextLevel());
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 0);
    EXPECT_EQ(CurrentId(), 100);
    EXPECT_EQ(Cached(), (Ids{100, 101}));
    EXPECT_EQ(LiveHandles(), 4);
}

TEST_F(CatalogueLevelsTest, AMissingPictureStillOpensTheLevelAndIsReleasedLikeAnyOther) {
    SelectMain();
    catalogue.LoadLevel(MissingPuzzleLevel, -1, std::nullopt);

    EXPECT_EQ(CurrentId(), MissingPuzzleLevel);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).back(), "Failed to load puzzle image for level 300");
    const auto& handles = resources.LevelImageHandles().at(MissingPuzzleLevel);
    EXPECT_TRUE(handles.RefImageHandle().Succeeded());
    EXPECT_EQ(handles.PuzzleImageHandle().Status(), engine::AssetStatus::Failed);
    EXPECT_EQ(LiveHandles(), 2);
    EXPECT_NE(catalogue.GetLevelRefImage(MissingPuzzleLevel), nullptr);
    EXPECT_EQ(catalogue.GetLevelPuzzleImage(MissingPuzzleLevel), nullptr);
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Failed to load puzzle image for level 300"), 1)
        << "a broken picture is one error, however often it is waited for";

    ASSERT_TRUE(catalogue.LoadLevelByIndex(5));  // moving on releases the level, failed load and all
    EXPECT_EQ(Cached(), (Ids{105, 106}));
    EXPECT_EQ(LiveHandles(), 4);
}

TEST_F(CatalogueLevelsTest, PictureGettersLoadOnDemandAndANegativeIdTouchesNothing) {
    EXPECT_EQ(catalogue.GetLevelRefImage(-1), nullptr);
    EXPECT_EQ(catalogue.GetLevelPuzzleImage(-1), nullptr);
    EXPECT_EQ(Cached(), Ids{});
    EXPECT_EQ(LiveHandles(), 0);

    const auto ref = ImageLevelManager::RefImageOf(101);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Width(), 8);
    EXPECT_EQ(ref->Height(), 6);
    EXPECT_EQ(Cached(), (Ids{101}));  // both of the level's loads start together
    EXPECT_EQ(LiveHandles(), 2);
    EXPECT_EQ(ImageLevelManager::PuzzleImageOf(101), catalogue.GetLevelPuzzleImage(101));
    EXPECT_EQ(LiveHandles(), 2);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CatalogueLevelsTest, CurrentLevelIsAFreshRecordEachTimeAndTestModeFollowsTheCategory) {
    EXPECT_FALSE(catalogue.IsTestMode());
    EXPECT_EQ(catalogue.CurrentLevel(), nullptr);
    SelectMain();
    EXPECT_FALSE(catalogue.IsTestMode());
    ASSERT_TRUE(catalogue.LoadLevelByIndex(2));
    const auto first = catalogue.CurrentLevel();
    const auto second = catalogue.CurrentLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Id(), second->Id());
    EXPECT_EQ(first->Answer(), second->Answer());

    resources.SetCategory(LubanManager::Instance()->TestCategory());
    EXPECT_TRUE(catalogue.IsTestMode());
    resources.SetCurrentLevelIndex(1);  // without an id the category's own record is current
    EXPECT_EQ(catalogue.CurrentLevel(), LubanManager::Instance()->TestCategory()->Levels[1]);
}

TEST_F(CatalogueLevelsTest, DestroyingTheCatalogueReleasesEveryPicture) {
    SelectMain();
    ASSERT_TRUE(catalogue.LoadLevelByIndex(0));
    EXPECT_EQ(LiveHandles(), 4);
    engine::Object::Destroy(catalogue.gameObject());
    Frames();
    EXPECT_FALSE(ImageLevelManager::IsInitialized());
    EXPECT_EQ(LiveHandles(), 0);

    // Asking for a level's pictures never brings the catalogue back.
    EXPECT_EQ(ImageLevelManager::RefImageOf(100), nullptr);
    EXPECT_FALSE(ImageLevelManager::IsInitialized());
    EXPECT_EQ(LiveHandles(), 0);
}

}  // namespace

}  // namespace game
