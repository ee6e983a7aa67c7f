// The catalogue's selection: choosing a category, resolving the current position, current and next ids.
#include <gtest/gtest.h>

#include "game/Managers/ImageLevelManager.h"
#include "support/EngineFixture.h"

namespace game {

namespace {

// Builds small categories in memory and follows the position through them, with no tables loaded.
// The manager answers for the current and next level, while the resource manager behind it holds
// the category, an index and an optional id; both are reached through the fixture, which has an
// engine run ready first. Choosing a category clears the position, so tests set index or id after
// SetCategory. When both are set the id decides, and resolving brings the other into line.
std::shared_ptr<ImageLevelCategory> Category(std::string name, std::vector<std::int32_t> ids) {
    auto category = std::make_shared<ImageLevelCategory>();
    category->CategoryName = std::move(name);
    category->LevelIds = std::move(ids);
    return category;
}

class CategorySelectionTest : public EngineFixture {
protected:
    // Members of the base fixture are built first, so the runtime exists when the instance is
    // looked up.
    ImageLevelManager& manager = *ImageLevelManager::Instance();
    ImageLevelResourceManager& selection = manager.ResourceManager();
};

TEST_F(CategorySelectionTest, NothingIsSelectedAtFirst) {
    EXPECT_EQ(manager.CurrentCategory(), nullptr);
    EXPECT_EQ(manager.CurrentCategoryName(), "");
    EXPECT_EQ(manager.CurrentLevelIndex(), -1);
    // Starts at 7 so that the -1 expected below must have been written by the call.
    std::int32_t next = 7, afterNext = 7;
    EXPECT_EQ(manager.GetCurrentLevelId(next), -1);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(manager.GetNextLevelId(afterNext), -1);
    EXPECT_EQ(afterNext, -1);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CategorySelectionTest, SelectingMapsIdsToTheirLastPositionAndResetsThePosition) {
    selection.SetCurrentLevelIndex(1);
    selection.SetCurrentLevelId(9);
    // Id 5 stands at positions 0 and 2; the later one wins, so its index is 2.
    auto category = Category("Main", {5, 9, 5});
    selection.SetCategory(category);
    EXPECT_EQ(manager.CurrentCategory(), category);
    EXPECT_EQ(manager.CurrentCategoryName(), "Main");
    EXPECT_EQ(manager.CurrentLevelIndex(), -1);
    EXPECT_FALSE(selection.CurrentLevelId());
    std::int32_t index = -1;
    ASSERT_TRUE(selection.TryGetLevelIndexById(5, index));
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(selection.TryGetLevelIndexById(9, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(selection.TryGetLevelIndexById(4, index));
    selection.SetCategory(nullptr);
    EXPECT_EQ(manager.CurrentCategoryName(), "");
}

TEST_F(CategorySelectionTest, CurrentAndNextIdsAlongTheCategory) {
    struct Case {
        std::int32_t index;
        std::int32_t current, next;      // GetCurrentLevelId and its out value
        std::int32_t nextId, afterNext;  // GetNextLevelId and its out value
    };
    // With index 2 of {10, 11, 12, 13} the current id is 12 and the next 13, after which the
    // category ends and the out value is -1.
    const Case cases[] = {
        {0, 10, 11, 11, 12},
        {2, 12, 13, 13, -1},  // second to last
        {3, 13, -1, -1, -1},  // last
        {4, -1, -1, -1, -1},  // outside
        {-1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        selection.SetCategory(Category("Main", {10, 11, 12, 13}));
        selection.SetCurrentLevelIndex(c.index);
        std::int32_t next, afterNext;
        EXPECT_EQ(manager.GetCurrentLevelId(next), c.current);
        EXPECT_EQ(next, c.next);
        // Asking does not move the position: this call still counts from c.index.
        EXPECT_EQ(manager.GetNextLevelId(afterNext), c.nextId);
        EXPECT_EQ(afterNext, c.afterNext);
        if (c.current >= 0) {
            EXPECT_EQ(selection.CurrentLevelId(), c.current);  // the id follows the index
        }
    }
}

TEST_F(CategorySelectionTest, TheIdWinsOverTheIndex) {
    selection.SetCategory(Category("Main", {10, 11, 12}));
    selection.SetCurrentLevelIndex(0);
    selection.SetCurrentLevelId(12);
    std::int32_t index;
    ASSERT_TRUE(selection.TryResolveCurrentIndex(index));
    EXPECT_EQ(index, 2);
    // Resolving wrote the id's position back, so the index that was set to 0 now reads 2.
    EXPECT_EQ(manager.CurrentLevelIndex(), 2);
}

TEST_F(CategorySelectionTest, AnIdOutsideTheCategoryWarnsAndDoesNotResolve) {
    selection.SetCategory(Category("DailyTest", {10, 11, 12}));
    selection.SetCurrentLevelIndex(1);
    selection.SetCurrentLevelId(99);
    std::int32_t next;
    EXPECT_EQ(manager.GetCurrentLevelId(next), -1);
    EXPECT_EQ(next, -1);
    // A failed resolve leaves the index as it was set.
    EXPECT_EQ(manager.CurrentLevelIndex(), 1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Current level ID 99 not found in current category 'DailyTest'."});
}

TEST_F(CategorySelectionTest, AnEmptyCategoryAnswersMinusOneQuietly) {
    selection.SetCategory(Category("Main", {}));
    // Id 3 cannot be found here either, but with no levels at all that is answered without the
    // warning an unknown id gets in a filled category.
    selection.SetCurrentLevelId(3);
    std::int32_t index, next;
    EXPECT_FALSE(selection.TryResolveCurrentIndex(index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(manager.GetNextLevelId(next), -1);
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace

}  // namespace game
