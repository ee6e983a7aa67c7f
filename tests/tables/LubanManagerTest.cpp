// LubanManager: loading the tables through the asset store, filling the categories, the daily test
// rotation, lookups by id, and every way a load can fail without stopping the game.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/LubanManager.h"
#include "TableAssetFolder.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BuiltinResources.h"
#include "support/EngineFixture.h"

namespace game {

namespace {

using namespace std::chrono;
using Refs = std::vector<cfg::category::ImageLevelRef>;
using Levels = std::vector<cfg::ImageLevel>;

// The last info line of a load that went through, counting the level table and the two category
// tables. Skipped rows do not prevent it; a table that cannot be parsed does.
const std::string LoadedThree = "[LubanManager] 配置表加载完成，共 3 张表";

// The two readings fit the two characters of the default answer, so such a level builds its record
// without the dictionary. An answer of another length would need other readings.
cfg::ImageLevel Level(std::int32_t id, std::string answer = "好久") {
    return {id, std::move(answer), "好酒", "", {"hao3", "jiu3"}, "成语", ""};
}

// Ids run on without gaps: LevelRange(5, 1) holds only level 5, LevelRange(0, 3) holds levels 0, 1
// and 2.
Levels LevelRange(std::int32_t first, std::int32_t count) {
    Levels rows;
    for (std::int32_t i = 0; i < count; ++i) rows.push_back(Level(first + i));
    return rows;
}

// The rows carry ids only, with the level pointer left null. The tables under test must therefore
// hold levels with these ids, or the load reports the rows. A count of 0 gives an empty table.
Refs RefRange(std::int32_t first, std::int32_t count) {
    Refs rows;
    for (std::int32_t i = 0; i < count; ++i) rows.push_back({first + i, nullptr});
    return rows;
}

// Both ends of a range are included and ranges are joined in the order given, so a slice that
// wraps round can be written as {{40, 44}, {0, 14}}, which makes 5 + 15 = 20 positions.
std::vector<std::int32_t> Ids(std::initializer_list<std::pair<std::int32_t, std::int32_t>> ranges) {
    std::vector<std::int32_t> ids;
    for (auto [first, last] : ranges)
        for (auto id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The manager is reached through Instance() and is not owned here, whereas the store belongs to
// the fixture. Every Load replaces the store and has the same manager load again, unless the test
// destroys the manager in between.
class LubanManagerTest : public EngineFixture {
protected:
    // Loads the folder's tables on the given day.
    LubanManager& Load(const std::string& assetFolder, year_month_day today = 2026y / March / 7) {
        // The load takes no store argument, so the store must exist before it; the last test shows
        // the load failing without one.
        store = std::make_unique<engine::AssetStore>(assetFolder);
        auto& luban = *LubanManager::Instance();
        // The date is captured by value because the manager keeps the function after this call
        // returns. It is set before the load, which picks the daily slice. The default day, 7
        // March 2026, is day 0 of the rotation.
        luban.SetDateSource([today] { return today; });
        luban.LoadAllTablesSync();
        return luban;
    }

    // A cooked folder: its dictionary is loaded first, as at start-up.
    LubanManager& LoadCooked(const std::string& assetFolder) {
        engine::BuiltinResources::SetRoot(assetFolder + "/Resources");
        PinyinTagger::Instance()->Init();
        return Load(assetFolder);
    }

    // Also checks that no completion line was logged. It searches the whole log, so a test that
    // loads several times has to clear the log before each load.
    void ExpectEmptyCategories(LubanManager& luban) {
        EXPECT_TRUE(luban.MainCategory()->LevelIds.empty());
        EXPECT_TRUE(luban.MainCategory()->Levels.empty());
        EXPECT_TRUE(luban.TestCategory()->LevelIds.empty());
        EXPECT_TRUE(luban.TestCategory()->Levels.empty());
        EXPECT_FALSE(log.Contains("配置表加载完成"));
    }

    static void ExpectEveryRecordBuilt(const ImageLevelCategory& category) {
        // The loop indexes both lists by the same position, so unequal sizes must stop the helper
        // here. The assertion returns from this helper only; the calling test carries on.
        ASSERT_EQ(category.Levels.size(), category.LevelIds.size());
        for (std::size_t i = 0; i < category.Levels.size(); ++i) {
            ASSERT_NE(category.Levels[i], nullptr);
            EXPECT_EQ(category.Levels[i]->Id(), category.LevelIds[i]);
        }
    }

    // For tests with a single load. Tests that loop over cases make a local folder in each pass,
    // so no table carries over from one case to the next.
    TableAssetFolder folder;
    // Held as a member so that it outlives Load and a test can still count the handles left open.
    std::unique_ptr<engine::AssetStore> store;
};

TEST_F(LubanManagerTest, CookedFixtureFillsBothCategoriesWithEveryRecord) {
    auto& luban = LoadCooked(TANDLE_BINARY_DIR "/fixture-assets");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).back(), LoadedThree);
    EXPECT_EQ(luban.MainCategory()->CategoryName, "Main");
    EXPECT_EQ(luban.TestCategory()->CategoryName, "DailyTest");
    EXPECT_EQ(luban.TestCategory()->SortOrder, 1);
    EXPECT_EQ(luban.MainCategory()->LevelIds, (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Level 3 stands before level 1: the category's own order is kept, not sorted by id. A pool of
    // two is smaller than a day's slice, so the whole of it is shown.
    EXPECT_EQ(luban.TestCategory()->LevelIds, (std::vector<std::int32_t>{3, 1}));
    ExpectEveryRecordBuilt(*luban.MainCategory());
    ExpectEveryRecordBuilt(*luban.TestCategory());
    EXPECT_EQ(luban.TbImageLevel()->Get(3).Answer, "心想 事成");
    EXPECT_EQ(luban.MainCategory()->Levels[3]->Answer(), u"心想事成");  // spaces go when the record is built
    EXPECT_EQ(luban.MainCategory()->Levels[2]->Pinyins().size(), 4u);   // the last reading from the dictionary
    const auto categories = luban.ImageLevelCategories();
    EXPECT_EQ(categories.at("Main"), luban.MainCategory());
    EXPECT_EQ(categories.at("DailyTest"), luban.TestCategory());
    // The load must give back every asset handle it took.
    EXPECT_EQ(store->LiveHandleCount(), 0);
}

TEST_F(LubanManagerTest, RealContentFillsBothCategoriesWithEveryRecord) {
    const std::string assets = TANDLE_BINARY_DIR "/assets";
    ASSERT_TRUE(std::filesystem::exists(assets + "/catalogue.json")) << "the build cooks content/ into " << assets;
    auto& luban = LoadCooked(assets);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_FALSE(luban.MainCategory()->LevelIds.empty());
    EXPECT_FALSE(luban.TestCategory()->LevelIds.empty());
    // One id for each table row means that no row was dropped for a missing level or a failed
    // record. The test category gets no such check, because it holds only the day's slice of its
    // table.
    EXPECT_EQ(luban.MainCategory()->LevelIds.size(), luban.Tables()->TbMainCategory().DataList().size());
    ExpectEveryRecordBuilt(*luban.MainCategory());
    ExpectEveryRecordBuilt(*luban.TestCategory());
}

// A day shows 20 levels, starting at 20 times the day index and wrapping at the end of the pool.
// With 45 levels, day 2 starts at 40, takes 5 up to the end and 15 from the front; day 3 starts at
// 60 - 45 = 15. A pool of 12 is shown whole and in its own order on any day, so day 13 does not
// start at 260 mod 12 = 8.
TEST_F(LubanManagerTest, DailySliceOfThePool) {
    struct Case {
        std::int32_t poolSize;
        year_month_day today;
        // Whole days since 7 March 2026, held at 0 for earlier dates. It counts on even when the
        // pool is empty.
        int dayIndex;
        std::vector<std::int32_t> slice;  // positions in the pool
    };
    const Case cases[] = {
        {45, 2026y / March / 7, 0, Ids({{0, 19}})},
        {45, 2026y / January / 1, 0, Ids({{0, 19}})},  // before the start counts as day 0
        {45, 2026y / March / 8, 1, Ids({{20, 39}})},
        {45, 2026y / March / 9, 2, Ids({{40, 44}, {0, 14}})},
        {45, 2026y / March / 10, 3, Ids({{15, 34}})},
        {12, 2026y / March / 7, 0, Ids({{0, 11}})},
        {12, 2026y / March / 20, 13, Ids({{0, 11}})},
        {0, 2026y / March / 9, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poolSize);
        // Pool size and day of the month together name the failing case. The day type has no
        // direct conversion to int, so it goes through unsigned.
        SCOPED_TRACE(static_cast<int>(unsigned(c.today.day())));
        TableAssetFolder assets;
        assets.AddCategories();
        assets.AddTable(cfg::Tables::MainCategoryFile, RefRange(1000, 1));
        assets.AddTable(cfg::Tables::TestCategoryFile, RefRange(1000, c.poolSize));
        // At least one level is needed even for an empty pool, because the main category's single
        // row refers to level 1000.
        assets.AddTable(cfg::Tables::ImageLevelFile, LevelRange(1000, std::max(c.poolSize, 1)));
        auto& luban = Load(assets.Finish(), c.today);
        EXPECT_EQ(luban.CurrentTestDayIndex(), c.dayIndex);
        std::vector<std::int32_t> expected;
        // Ids start at 1000 so that a position cannot pass for an id: position 40 must come out as
        // level 1040.
        for (auto position : c.slice) expected.push_back(1000 + position);
        EXPECT_EQ(luban.TestCategory()->LevelIds, expected);
        ExpectEveryRecordBuilt(*luban.TestCategory());
        // This list holds the entire pool and not the day's slice: 45 entries on a day when the
        // category shows 20.
        EXPECT_EQ(luban.TestImageLevels().size(), static_cast<std::size_t>(c.poolSize));
    }
}

// Two assets carry the level table's name, the first with levels 0 and 1, the second with level 5.
TEST_F(LubanManagerTest, TheFirstAssetOfANameWins) {
    folder.AddCategories();
    folder.AddTable(cfg::Tables::MainCategoryFile, RefRange(0, 2));
    folder.AddTable(cfg::Tables::TestCategoryFile, RefRange(0, 0));
    folder.AddTable(cfg::Tables::ImageLevelFile, cfg::EncodeTable(LevelRange(0, 2)), "levels-a");
    folder.AddTable(cfg::Tables::ImageLevelFile, cfg::EncodeTable(LevelRange(5, 1)), "levels-b");
    auto& luban = Load(folder.Finish());
    // Two rows prove that the second asset was ignored: merging would give three, replacing would
    // give one.
    EXPECT_EQ(luban.TbImageLevel()->DataList().size(), 2u);
    EXPECT_EQ(luban.MainCategory()->LevelIds, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).back(), LoadedThree);
}

TEST_F(LubanManagerTest, FailedLoadsAreLoggedAndLeaveTheCategoriesEmpty) {
    struct Case {
        const char* what;
        std::function<void(TableAssetFolder&)> prepare;
        std::vector<std::string> errors;  // each the start of one error line, in order
    };
    auto truncatedLevels = cfg::EncodeTable(LevelRange(0, 3));
    // With the last byte gone, the final read of one byte starts exactly at the new end. That is
    // why the expected message shows truncatedLevels.size() both as the offset and as the length
    // of the data.
    truncatedLevels.pop_back();
    const Case cases[] = {
        {"no ConfigData key", [](TableAssetFolder&) {}, {"[AssetStore] No assets under key 'ConfigData'", "[LubanManager] 配置表加载失败！"}},
        {"a missing table file",
         [](TableAssetFolder& f) {
             f.AddTable(cfg::Tables::MainCategoryFile, RefRange(0, 1));
             f.AddTable(cfg::Tables::TestCategoryFile, RefRange(0, 1));
         },
         {"[LubanManager] 找不到数据表: tbimagelevel, 请检查 Addressables 的 Address 名字是否匹配",
          "[LubanManager] 配置表解析失败: tbimagelevel: the table file is missing"}},
        {"a truncated level table",
         [&](TableAssetFolder& f) {
             f.AddTable(cfg::Tables::MainCategoryFile, RefRange(0, 1));
             f.AddTable(cfg::Tables::TestCategoryFile, RefRange(0, 1));
             f.AddTable(cfg::Tables::ImageLevelFile, truncatedLevels);
         },
         {"[LubanManager] 配置表解析失败: tbimagelevel: a read of 1 bytes at offset " + std::to_string(truncatedLevels.size()) +
          " runs past the end of the data (" + std::to_string(truncatedLevels.size()) + " bytes)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableAssetFolder assets;
        assets.AddCategories();
        c.prepare(assets);
        // The log gathers lines across passes, and both the error count and the search for the
        // completion line below must see this case alone.
        log.Clear();
        auto& luban = Load(assets.Finish());
        const auto errors = log.Texts(engine::LogLevel::Error);
        // The exact count rules out additional errors and keeps the index below within both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        // rfind from position 0 can match only at the very start, so this is a prefix test; the
        // rest of the line is left open.
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        EXPECT_EQ(luban.Tables(), nullptr);
        ExpectEmptyCategories(luban);
        // The names come from the category definitions, which are read even when the tables fail.
        EXPECT_EQ(luban.MainCategory()->CategoryName, "Main");
        EXPECT_EQ(store->LiveHandleCount(), 0);
    }
}

TEST_F(LubanManagerTest, RowsWithoutALevelOrARecordAreLeftOutWithAnError) {
    folder.AddCategories();
    // Rows count from zero, so the unknown level 99 is row 1 here and row 0 in the test category.
    // Levels 0 and 1 can be built, and level 2 exists in the table but fails later.
    folder.AddTable(cfg::Tables::MainCategoryFile, Refs{{0, nullptr}, {99, nullptr}, {1, nullptr}, {2, nullptr}});
    folder.AddTable(cfg::Tables::TestCategoryFile, Refs{{99, nullptr}});
    // Level 2 has no readings and the dictionary is not loaded: its record cannot be built.
    folder.AddTable(cfg::Tables::ImageLevelFile, Levels{Level(0), Level(1), {2, "坏", "", "", {}, "", ""}});
    auto& luban = Load(folder.Finish());
    const auto main = luban.MainImageLevels();
    ASSERT_EQ(main.size(), 4u);
    EXPECT_EQ(main[1], nullptr);  // one entry per category row
    // Both the row without a level and the one without a record are gone, so positions in the
    // category no longer match the rows of its table.
    EXPECT_EQ(luban.MainCategory()->LevelIds, (std::vector<std::int32_t>{0, 1}));
    ExpectEveryRecordBuilt(*luban.MainCategory());
    EXPECT_TRUE(luban.TestCategory()->LevelIds.empty());
    const auto errors = log.Texts(engine::LogLevel::Error);
    // One error for each row that names level 99 and one for level 2, with the missing references
    // reported before the failed record.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[LubanManager] category_tbmaincategory 第 1 行引用了不存在的关卡: 99");
    EXPECT_EQ(errors[1], "[LubanManager] category_tbtestcategory 第 0 行引用了不存在的关卡: 99");
    EXPECT_EQ(errors[2].rfind("[LubanManager] 关卡 2 无法生成: ", 0), 0u) << errors[2];
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).back(), LoadedThree);
}

TEST_F(LubanManagerTest, LookupsBuildAFreshRecordEachTime) {
    auto& luban = LoadCooked(TANDLE_BINARY_DIR "/fixture-assets");
    auto first = luban.GetLevelDataById(2);
    auto second = luban.GetLevelDataById(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both records are held at the same time, so different pointers mean two separate objects with
    // equal content.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Answer(), second->Answer());
    EXPECT_EQ(first->Id(), 2);
    EXPECT_EQ(luban.GetLevelDataById(42), nullptr);
    // The list is compared whole: the two lookups that succeeded logged no error, and the unknown
    // id logged exactly one.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"[LubanManager] 找不到关卡数据: 42"});
}

TEST_F(LubanManagerTest, MissingOrDamagedCategoryDefinitionsLeaveNamelessCategories) {
    // A null text means that no definitions asset is added at all. The other text is valid JSON of
    // the wrong shape, so it is reading the fields that fails, and only the start of the library's
    // message is compared.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "[LubanManager] 分类配置加载失败: Categories/categories.json: 找不到该资源"},
        {"{\"main\": 3}", "[LubanManager] 分类配置加载失败: Categories/categories.json: [json.exception"},
    };
    for (auto [text, expected] : cases) {
        SCOPED_TRACE(expected);
        TableAssetFolder assets;
        if (text) assets.AddCategoriesText(text);
        assets.AddTable(cfg::Tables::MainCategoryFile, RefRange(0, 1));
        assets.AddTable(cfg::Tables::TestCategoryFile, RefRange(0, 1));
        assets.AddTable(cfg::Tables::ImageLevelFile, LevelRange(0, 1));
        log.Clear();
        // Fetched anew in every pass, since the end of the pass destroys the manager's object and
        // an older reference would dangle.
        auto& luban = *LubanManager::Instance();
        Load(assets.Finish());
        const auto errors = log.Texts(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Only the last error is compared, so lines logged before it do not matter.
        EXPECT_EQ(errors.back().rfind(expected, 0), 0u) << errors.back();
        EXPECT_EQ(luban.MainCategory()->CategoryName, "");
        // The level ids come from the tables, so the category is filled even though it has no
        // name.
        EXPECT_EQ(luban.MainCategory()->LevelIds, std::vector<std::int32_t>{0});
        engine::Object::Destroy(luban.gameObject());  // the next case starts with new category objects
        Frames();
    }
}

TEST_F(LubanManagerTest, WithoutAnAssetStoreTheLoadFails) {
    auto& luban = *LubanManager::Instance();
    // Called directly because Load would create a store first.
    luban.LoadAllTablesSync();
    EXPECT_TRUE(log.Contains("[LubanManager] 配置表加载失败！"));
    // Even after a failed load the two categories exist as separate objects, so callers can read
    // them and find them empty.
    EXPECT_NE(luban.MainCategory(), nullptr);
    EXPECT_NE(luban.MainCategory(), luban.TestCategory());
}

}  // namespace

}  // namespace game
